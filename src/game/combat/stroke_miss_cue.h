// StrokeMissCue: says that a stroke did not count. Where the finger lifted it puffs a small grey
// cloud ("stroke_miss") with a soft sound ("stroke_miss"); when the stroke closely resembled the
// glyph of a shield on screen, that shield's glyph flashes (an echo of it swells and fades over
// the shield), so the player sees which glyph was meant and that the trace was too loose. Taps
// stay silent (the reader raises nothing for them).
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/glyphs/glyph_reader.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class StrokeMissCue : public eng::Component {
 public:
  static constexpr const char* kEffect = "stroke_miss";
  static constexpr const char* kSound = "stroke_miss";
  static constexpr size_t kEchoes = 3;  // shields flashed at once, at most

  // Designer-set.
  eng::Ref<GlyphReader> Reader;
  float EchoTime = 0.45f;     // seconds
  float EchoGrowth = 0.6f;    // the echo ends this much larger than the glyph
  float EchoAlpha = 0.85f;
  int EchoSortingLift = 20;   // above the shield's own glyph

  void Start() override;
  void OnDestroy() override;

  void OnStrokeMissed(const GlyphReader::StrokeMiss& miss);
  // Echoes showing now.
  int FlashesShowing() const;

 private:
  void Flash(const eng::SpriteRenderer& glyph, size_t slot);

  std::array<eng::Ref<eng::SpriteRenderer>, kEchoes> echoes_;
  bool subscribed_ = false;
};

}  // namespace game

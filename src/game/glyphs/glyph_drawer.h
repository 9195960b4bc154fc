// GlyphDrawer: draws the player's stroke as a line of light while the finger moves. After a
// recognised glyph the line stays a moment, then fades and thins away; after a failed stroke it
// vanishes at once. A new stroke during the fade brings back the full line straight away.
//
// The line's look is the designers': its widths, colours (a dimmer start gives the trace a
// fading tail) and round caps are read from the renderers when the drawer starts. An optional
// glow line under the core follows the same points and fades with it.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class LineRenderer;
}

namespace game {

class GlyphReader;

class GlyphDrawer : public eng::Component {
 public:
  static constexpr float kFadeOutTime = 0.25f;

  // Designer-set.
  eng::Ref<eng::LineRenderer> GlyphRenderer;
  eng::Ref<eng::LineRenderer> GlowRenderer;  // optional
  eng::Ref<GlyphReader> Reader;
  float fadeOutDelay = 1.0f;

  void Start() override;
  void OnDestroy() override;

  // The reader's stroke changed: follow it (unless a panel blocks drawing), at full strength.
  void RefreshGlyph();
  void OnGlyphTriggered(const std::string& id, float score);
  void OnGlyphFailed();

 private:
  struct Look {
    float widthMultiplier = 1.0f;
    eng::Color start, end;
  };
  static Look Record(const eng::LineRenderer* line);
  // t = 0: the recorded look; t = 1: transparent and zero width. t below 0 (the ease's wind-up)
  // swells the line a little but keeps its colours.
  void ApplyFade(float t);
  void Restore();

  float baseWidthMult = 1.0f;
  Look line_, glow_;
  bool subscribed_ = false;
};

}  // namespace game

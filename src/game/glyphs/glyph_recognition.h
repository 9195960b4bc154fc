// GlyphRecognition: both recognizers filled with a set of glyphs, asked in the game's order —
// the swipe recognizer first (a swipe match counts whatever its score), then the unistroke
// recognizer, whose match counts only at or above the glyph's MinConfidence. Every template is
// registered as drawn and reversed, so each glyph can be drawn either way round. The glyph
// reader uses it for the player's strokes; the glyph report and the bots use it to measure.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "game/glyphs/dollar_recognizer.h"
#include "game/glyphs/swipe_recognizer.h"

namespace game {

class GlyphConfig;

class GlyphRecognition {
 public:
  using Filter = std::unordered_set<std::string>;

  struct Match {
    const GlyphConfig* glyph = nullptr;  // the best template's glyph, also when not accepted
    float score = 0.0f;
    bool accepted = false;               // a swipe match, or a shape at or above MinConfidence
    bool swipe = false;
  };

  // Registers the glyph's templates under its Id. The first glyph added under an id gives that
  // id's MinConfidence (later ones add templates only). Glyphs must outlive the recognition.
  void AddGlyph(const GlyphConfig& glyph);
  // Adds every glyph of a set (nulls skipped); returns the first definition of each id, in order.
  std::vector<const GlyphConfig*> AddGlyphs(std::span<const std::shared_ptr<GlyphConfig>> glyphs);

  // Only glyphs whose id is in `ids` can match. Held, not copied: later changes take effect.
  void SetFilter(const Filter& ids);
  void SetFilter(const Filter&&) = delete;

  // Allocation-free once both recognizers have seen a stroke.
  Match Recognize(std::span<const eng::Vec2> screenPoints);

  const GlyphConfig* Find(const std::string& id) const;

 private:
  DollarRecognizer dollar_;
  SwipeRecognizer swipe_;
  std::unordered_map<std::string, const GlyphConfig*> first_;
};

}  // namespace game

#include "game/glyphs/glyph_recognition.h"

#include "game/data/glyph_config.h"

namespace game {

void GlyphRecognition::AddGlyph(const GlyphConfig& glyph) {
  // Does nothing when the id is already present, so the first definition stays the one Find
  // returns.
  first_.try_emplace(glyph.Id, &glyph);
  if (glyph.IsSwipe()) {
    swipe_.SavePattern(glyph.Id, glyph.Points);
    swipe_.SavePattern(glyph.Id, glyph.GetReversePoints());
  } else {
    dollar_.SavePattern(glyph.Id, glyph.Points, glyph.RotationTolerance);
    const std::vector<eng::Vec2> reversed = glyph.GetReversePoints();
    dollar_.SavePattern(glyph.Id, reversed, glyph.RotationTolerance);
  }
}

std::vector<const GlyphConfig*> GlyphRecognition::AddGlyphs(std::span<const std::shared_ptr<GlyphConfig>> glyphs) {
  std::vector<const GlyphConfig*> firsts;
  for (const std::shared_ptr<GlyphConfig>& glyph : glyphs) {
    if (!glyph) continue;
    AddGlyph(*glyph);
    if (Find(glyph->Id) == glyph.get()) firsts.push_back(glyph.get());
  }
  return firsts;
}

void GlyphRecognition::SetFilter(const Filter& ids) {
  dollar_.SetFilter(ids);
  swipe_.SetFilter(ids);
}

const GlyphConfig* GlyphRecognition::Find(const std::string& id) const {
  auto it = first_.find(id);
  return it == first_.end() ? nullptr : it->second;
}

GlyphRecognition::Match GlyphRecognition::Recognize(std::span<const eng::Vec2> screenPoints) {
  Match match;
  auto [swipeId, swipeScore] = swipe_.Recognize(screenPoints);
  // A swipe hit ends the search here, so the shape recognizer is not asked.
  if (swipeId) {
    match.glyph = Find(*swipeId);
    match.score = swipeScore;
    match.accepted = match.glyph != nullptr;
    match.swipe = true;
    return match;
  }
  const DollarRecognizer::Result result = dollar_.Recognize(screenPoints);
  if (!result.Match) return match;
  match.glyph = Find(result.Match->Name);
  match.score = result.Score;
  // A rejected shape keeps its glyph and score: with MinConfidence 2, a score of 1.9 is reported
  // but not accepted.
  match.accepted = match.glyph && result.Score >= match.glyph->MinConfidence;
  return match;
}

}  // namespace game

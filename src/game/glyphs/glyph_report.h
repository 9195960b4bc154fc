// The glyph report: how well a glyph set holds up against human-like strokes. For each glyph it
// draws noisy strokes of its template both ways round (StrokeNoise), thins them as the reader
// does and recognises them as the game would, then reports
//   - how often it is read as itself with every glyph of the set visible,
//   - its own-template score percentiles and how often a trace is accepted and perfect,
//   - how often it is accepted as something else when its own glyph is not visible,
// and, for every ordered pair (drawn, read as) shown together, how often one is taken for the
// other. Designers run it after changing a template (`glyphward --glyph-report`); the glyph-set
// tests hold the shipped set to it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/glyphs/stroke_noise.h"

namespace game {

class GlyphConfig;

struct GlyphReportOptions {
  int strokesPerDirection = 200;
  uint64_t seed = 1;
  StrokeProfile profile = StrokeProfile::Novice();
  float size = 280.0f;         // pixels across a glyph is drawn
  float spacing = 21.6f;       // the reader's point spacing: 2 % of a 1080-pixel-wide screen
};

struct GlyphScores {
  std::string id;
  bool swipe = false;
  float minConfidence = 0.0f, maxConfidence = 0.0f;
  float correctAllVisible = 0.0f;  // read as itself with the whole set visible
  float acceptedAlone = 0.0f;      // accepted when it is the only glyph visible
  float perfectAlone = 0.0f;       // ... and at or above its perfect threshold (no Luck)
  float reversedAccepted = 0.0f;   // acceptedAlone for the strokes drawn from the end
  float falseAccept = 0.0f;        // accepted as another glyph when its own is not visible
  float p10 = 0.0f, p25 = 0.0f, p50 = 0.0f, p75 = 0.0f, p90 = 0.0f;  // own-template scores
};

struct GlyphConfusion {
  std::string drawn, readAs;
  float rate = 0.0f;  // share of `drawn` strokes read as `readAs` when just the two are visible
};

struct GlyphReport {
  std::vector<GlyphScores> glyphs;
  // Own-template scores of all shape glyphs together (swipes have a scale of their own).
  float shapeP10 = 0.0f, shapeP50 = 0.0f, shapeP90 = 0.0f;
  float shapeBelowMin = 0.0f;  // share of shape strokes below their glyph's MinConfidence
  std::vector<GlyphConfusion> confusions;  // every ordered pair, worst first

  const GlyphScores* Find(const std::string& id) const;
  float Confusion(const std::string& drawn, const std::string& readAs) const;
  // The table designers read: one line per glyph, then the `worstPairs` most confused pairs.
  std::string ToText(size_t worstPairs = 12) const;
};

GlyphReport MeasureGlyphs(std::span<const std::shared_ptr<GlyphConfig>> glyphs, const GlyphReportOptions& options = {});

// How each set of glyphs that can be on screen together (a wave's glyphs) holds up: for every
// glyph of a set, the share of its strokes, drawn from the start its picture shows, that are read
// as itself with just that set visible.
struct VisibleSetScore {
  std::vector<std::string> ids;  // the set, in the order first given
  std::string worst;             // its glyph read as itself least often
  float worstCorrect = 1.0f;
  std::string partner;           // what `worst` was taken for most often ("" when never)
  float partnerRate = 0.0f;
};

struct GlyphAcrossSets {
  std::string id;
  int sets = 0;
  float least = 1.0f, mean = 0.0f;  // read as itself, over the sets it appears in
};

struct VisibleSetsReport {
  std::vector<VisibleSetScore> sets;  // as given, duplicates dropped
  std::vector<GlyphAcrossSets> glyphs;  // in glyph order, only glyphs that appear in some set
  float mean = 0.0f;  // read as itself, over every (set, glyph) pair

  const GlyphAcrossSets* Find(const std::string& id) const;
  // One line per set ("caret rectangle v: worst v 98.5 %, as check 1.0 %"), then per glyph.
  std::string ToText() const;
};

// Sets may name ids the glyphs do not define; those ids are skipped.
VisibleSetsReport MeasureVisibleSets(std::span<const std::shared_ptr<GlyphConfig>> glyphs,
                                     std::span<const std::vector<std::string>> sets,
                                     const GlyphReportOptions& options = {});

}  // namespace game

// Strokes recorded from real play (StrokeRecorder) scored against the glyph templates, so a
// template can be checked against how players really draw it: `glyphward --glyph-report
// --strokes-file FILE`.
//
// The glyph a stroke meant is its "glyph" field when the line has one; otherwise the only glyph
// on screen when there was just one; otherwise what the reader read it as when it was recorded.
// Strokes with none of these (refused with several glyphs on screen) are counted apart, with
// what the templates make of them now.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace game {

class GlyphConfig;

struct RecordedStroke {
  std::vector<std::string> visible;
  std::string meant;  // "" when it cannot be told
  std::vector<eng::Vec2> points;
};

// Reads the lines of a recording; a line that is not a stroke is skipped, and said so in `skipped`
// ("line 7: ..."). Blank lines are allowed.
std::vector<RecordedStroke> ReadRecordedStrokes(std::string_view text, std::vector<std::string>& skipped);

// One line per glyph meant: how many strokes, read as itself with the glyphs then on screen,
// accepted with only itself visible, own-template score p10 and median, below MinConfidence,
// perfect, and what it was most often taken for; then the strokes whose glyph is unknown.
std::string ScoreRecordedStrokes(std::span<const std::shared_ptr<GlyphConfig>> glyphs,
                                 std::span<const RecordedStroke> strokes);

}  // namespace game

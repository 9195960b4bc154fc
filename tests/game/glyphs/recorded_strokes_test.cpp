// Reading a recording of real strokes and scoring it against the templates.
#include "game/glyphs/recorded_strokes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/glyph_config.h"

namespace {

TEST(RecordedStrokes, TheMeantGlyphIsTheLabelTheSoleGlyphOnScreenOrWhatWasRead) {
  struct Case {
    const char* line;
    const char* meant;
  };
  const Case cases[] = {
      {R"({"visible":["caret","v"],"glyph":"v","read":"caret","points":[[0,0],[1,1]]})", "v"},
      {R"({"visible":["v"],"read":null,"points":[[0,0],[1,1]]})", "v"},
      {R"({"visible":["caret","v"],"read":"caret","points":[[0,0],[1,1]]})", "caret"},
      {R"({"visible":["caret","v"],"read":null,"points":[[0,0],[1,1]]})", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> skipped;
    const auto strokes = game::ReadRecordedStrokes(c.line, skipped);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].meant, c.meant);
    EXPECT_TRUE(skipped.empty());
  }
}

TEST(RecordedStrokes, ALineThatIsNoStrokeIsSkippedAndNamedByItsNumber) {
  const std::string text =
      "{\"visible\":[\"v\"],\"points\":[[0,0],[1,1]]}\n"
      "\n"
      "not json\n"
      "{\"visible\":[\"v\"],\"points\":[[0,0],[1e39,1]]}\n"
      "{\"visible\":[\"v\"],\"points\":[[0,0],[1]]}\n"
      "{\"points\":[[0,0],[1,1]]}\n"
      "[1,2]\n"
      "{\"visible\":[\"v\"],\"points\":[[5,5],[6,6]]}";
  std::vector<std::string> skipped;
  const auto strokes = game::ReadRecordedStrokes(text, skipped);
  EXPECT_EQ(strokes.size(), 2u);
  ASSERT_EQ(skipped.size(), 5u);
  EXPECT_EQ(skipped[0], "line 3: not JSON");
  EXPECT_EQ(skipped[1], "line 4: a point off any screen");
  EXPECT_EQ(skipped[2], "line 5: a point that is not two numbers");
  EXPECT_EQ(skipped[3], "line 6: no \"visible\" list");
  EXPECT_EQ(skipped[4], "line 7: not an object");
}

TEST(RecordedStrokes, ScoresEachMeantGlyphAgainstTheTemplates) {
  std::vector<std::shared_ptr<game::GlyphConfig>> glyphs;
  for (auto [id, points] : {std::pair{"caret", std::vector<eng::Vec2>{{0, 0}, {50, 80}, {100, 0}}},
                            std::pair{"v", std::vector<eng::Vec2>{{0, 80}, {50, 0}, {100, 80}}}}) {
    auto g = std::make_shared<game::GlyphConfig>();
    g->Id = id;
    g->Points = points;
    g->MinConfidence = 1.7f;
    g->MaxConfidence = 10.0f;
    glyphs.push_back(g);
  }
  game::RecordedStroke caret{{"caret", "v"}, "caret", {}};
  for (int i = 0; i <= 20; ++i)
    caret.points.push_back(i <= 10 ? eng::Vec2(5.0f * i, 8.0f * i) : eng::Vec2(5.0f * i, 8.0f * (20 - i)));
  game::RecordedStroke unknown{{"caret", "v"}, "", caret.points};
  const std::string report = game::ScoreRecordedStrokes(glyphs, std::vector{caret, caret, unknown});
  EXPECT_NE(report.find("caret            2 |  100.0%  100.0%"), std::string::npos) << report;
  EXPECT_EQ(report.find("\nv "), std::string::npos) << report;  // no stroke meant v
  EXPECT_NE(report.find("1 strokes of no known glyph: now read as caret 1;"), std::string::npos) << report;
}

}  // namespace

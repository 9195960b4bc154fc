/*
 * Pins down how SwipeRecognizer reads a stroke by the headings of its segments, set against the
 * direction of saved templates. A perfect match scores 180, and signed deviations at the checked
 * segments move the score up or down, so it is no measure of closeness by itself. Templates are
 * tried in the order they were saved, limited to ids in the filter, and the first that fits wins.
 * No match gives a null id with an infinite score. A filter has to be set before anything can
 * match.
 */
#include "game/glyphs/swipe_recognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/glyphs/test_strokes.h"

namespace game {
namespace {

using glyph_testing::Stroke;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Templates one unit long are matched by strokes tens or hundreds of units long, so direction
// decides and size does not.
const Stroke kRight = {{0, 0}, {1, 0}};
const Stroke kLeft = {{1, 0}, {0, 0}};
const Stroke kUp = {{0, 0}, {0, 1}};

// A stroke whose consecutive segments (10 units long) head the given directions, in degrees.
Stroke FromHeadings(const std::vector<float>& degrees, eng::Vec2 start = {100, 100}) {
  // Gives one point more than there are headings: eleven headings make a stroke of twelve points.
  Stroke s{start};
  for (float d : degrees) s.push_back(s.back() + 10.0f * eng::Vec2(std::cos(d * eng::kDeg2Rad), std::sin(d * eng::kDeg2Rad)));
  return s;
}

// Flipping y turns a heading of d degrees into -d, which reverses the sign of each deviation from
// a horizontal template.
Stroke Mirrored(const Stroke& s) {
  Stroke out;
  for (eng::Vec2 p : s) out.push_back({p.x, -p.y});
  return out;
}

TEST(SwipeRecognizer, TurnIsTheSignedSmallestTurn) {
  struct Case {
    float from, to, turn;
  };
  // Results lie above -180 and go up to 180, so a half turn is +180 whichever way it is written.
  // From -45 to 300 is 345 degrees, which wraps to -15; a start of 720 counts as 0.
  for (const Case& c : std::vector<Case>{{0, 10, 10},     {10, 0, -10},   {170, -170, 20}, {-170, 170, -20},
                                          {0, 180, 180},  {0, -180, 180}, {90, -90, 180},  {720, 30, 30},
                                          {-45, 300, -15}, {359, 1, 2}}) {
    EXPECT_NEAR(SwipeRecognizer::Turn(c.from, c.to), c.turn, 1e-4f) << c.from << " -> " << c.to;
  }
}

TEST(SwipeRecognizer, TwoPointStrokeMatchesTheFirstFilteredTemplateWithFullScore) {
  SwipeRecognizer swipe;
  SwipeRecognizer::Filter filter = {"up", "left"};
  swipe.SetFilter(filter);
  swipe.SavePattern("right", kRight);  // saved first but filtered out
  swipe.SavePattern("up", kUp);
  swipe.SavePattern("left", kLeft);
  // The strokes head east, west and down to the left, yet each is read as "up": with just two
  // points the heading is not compared, and the first saved template that passes the filter is
  // taken.
  for (const Stroke& stroke : {Stroke{{0, 0}, {50, 0}}, Stroke{{0, 0}, {-50, 0}}, Stroke{{10, 10}, {-30, -40}}}) {
    auto [id, score] = swipe.Recognize(stroke);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, "up");
    EXPECT_EQ(score, 180.0f);
  }
}

TEST(SwipeRecognizer, ChecksEveryPartitionAndSumsSignedDeviations) {
  // Twelve points: the stroke is checked at the segments 0, 1, 3, 5, 7 and 9; in between the
  // heading follows the stroke, so each check sees the segment just before it.
  struct Case {
    const char* name;
    std::vector<float> headings;  // 11 segments
    bool matches;
    float score;
  };
  // Scores are 180 plus the headings at the checked segments, as the template heads 0 degrees. Off
  // both ways gives 180 - 25 + 10 = 165. Curving too far passes segment 5 at 25 degrees and fails
  // at segment 7 with 35.
  const std::vector<Case> cases = {
      {"straight", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 180.0f},
      {"off at the start", {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 190.0f},
      {"off both ways", {0, -25, 0, 0, 0, 10, 0, 0, 0, 0, 0}, true, 165.0f},
      {"a slow curve", {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}, true, 180.0f + 3 + 9 + 15 + 21 + 27},
      {"just within thirty", {0, 0, 0, 29.5f, 0, 0, 0, 0, 0, 0, 0}, true, 209.5f},
      {"bent past thirty", {0, 0, 0, 31, 0, 0, 0, 0, 0, 0, 0}, false, 0.0f},
      {"bent late", {0, 0, 0, 0, 0, 0, 0, 0, 0, -40, 0}, false, 0.0f},
      {"curving too far", {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50}, false, 0.0f},
  };
  SwipeRecognizer swipe;
  SwipeRecognizer::Filter filter = {"right"};
  swipe.SetFilter(filter);
  swipe.SavePattern("right", kRight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stroke stroke = FromHeadings(c.headings);
    auto [id, score] = swipe.Recognize(stroke);
    ASSERT_EQ(id != nullptr, c.matches);
    // The score column of a row without a match is only a filler and is not compared.
    if (!c.matches) continue;
    EXPECT_NEAR(score, c.score, 1e-3f);
    // Deviations count with their sign: the mirror image lands as far on the other side.
    auto [mirrorId, mirrorScore] = swipe.Recognize(Mirrored(stroke));
    ASSERT_NE(mirrorId, nullptr);
    // If the stroke scores 180 + d, its mirror scores 180 - d, which is 360 minus the first: 190
    // becomes 170.
    EXPECT_NEAR(mirrorScore, 360.0f - c.score, 1e-3f);
  }
}

TEST(SwipeRecognizer, DirectionMattersAndTheReversedTwinCatchesTheOtherWay) {
  const Stroke leftToRight = glyph_testing::Trace({{0, 0}, {300, 0}}, 15.0f);
  const Stroke rightToLeft = glyph_testing::Reversed(leftToRight);
  SwipeRecognizer swipe;
  SwipeRecognizer::Filter filter = {"dash"};
  swipe.SetFilter(filter);
  swipe.SavePattern("dash", kRight);
  EXPECT_NE(swipe.Recognize(leftToRight).first, nullptr);
  // The reversed stroke is 180 degrees off the only template, far past the thirty allowed.
  EXPECT_EQ(swipe.Recognize(rightToLeft).first, nullptr);
  // Saved under the same id, so the caller gets "dash" for this direction too and cannot tell from
  // the id which way it was drawn.
  swipe.SavePattern("dash", kLeft);
  auto [id, score] = swipe.Recognize(rightToLeft);
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(*id, "dash");
  EXPECT_NEAR(score, 180.0f, 1e-3f);
}

TEST(SwipeRecognizer, FirstSavedMatchWinsWhateverItsScore) {
  // Both templates are within thirty degrees of this stroke, 20 from east and 25 from north-east,
  // so only the saving order can decide. North-east wins when saved first even though east is
  // nearer.
  const Stroke stroke = FromHeadings(std::vector<float>(11, 20.0f));  // 20 degrees, straight
  for (bool eastFirst : {true, false}) {
    SwipeRecognizer swipe;
    SwipeRecognizer::Filter filter = {"east", "northeast"};
    swipe.SetFilter(filter);
    if (eastFirst) swipe.SavePattern("east", kRight);
    swipe.SavePattern("northeast", {{0, 0}, {1, 1}});
    if (!eastFirst) swipe.SavePattern("east", kRight);
    auto [id, score] = swipe.Recognize(stroke);
    ASSERT_NE(id, nullptr);
    // Six checks: 20 degrees short of east each time, or 25 past north-east.
    EXPECT_EQ(*id, eastFirst ? "east" : "northeast");
    EXPECT_NEAR(score, eastFirst ? 180.0f + 6 * 20.0f : 180.0f - 6 * 25.0f, 1e-3f);
  }
}

TEST(SwipeRecognizer, FilterStartsEmptyAndIsHeldSoLaterChangesApply) {
  SwipeRecognizer swipe;
  swipe.SavePattern("right", kRight);
  const Stroke stroke = FromHeadings({0, 0, 0});
  // No filter has been set at this point, and that means nothing may match, not that everything
  // may.
  auto none = swipe.Recognize(stroke);
  EXPECT_EQ(none.first, nullptr);
  EXPECT_EQ(none.second, kInf);
  SwipeRecognizer::Filter filter;
  swipe.SetFilter(filter);
  EXPECT_EQ(swipe.Recognize(stroke).first, nullptr);
  // SetFilter is not called again: the recogniser looks at the caller's own set, which must
  // therefore stay alive for as long as strokes are recognised with it.
  filter.insert("right");
  EXPECT_NE(swipe.Recognize(stroke).first, nullptr);
}

TEST(SwipeRecognizer, RepeatedPointsHaveNoDirection) {
  // A finger that pauses reports the same point again; that pause is not a move to the east.
  SwipeRecognizer swipe;
  SwipeRecognizer::Filter filter = {"left"};
  swipe.SetFilter(filter);
  swipe.SavePattern("left", kLeft);
  Stroke stroke = FromHeadings(std::vector<float>(11, 180.0f));
  // Doubles the first point and then one in the middle, so pauses at the start and on the way are
  // both covered. A zero-length step read as heading 0 would be 180 degrees off "left" and spoil
  // the match.
  stroke.insert(stroke.begin(), stroke.front());
  stroke.insert(stroke.begin() + 6, stroke[6]);
  auto [id, score] = swipe.Recognize(stroke);
  ASSERT_NE(id, nullptr);
  EXPECT_NEAR(score, 180.0f, 1e-3f);
}

TEST(SwipeRecognizer, DegenerateStrokesAndTemplatesNeverMatch) {
  const std::vector<std::pair<const char*, Stroke>> strokes = {
      {"empty", {}},
      {"one point", {{5, 5}}},
      {"two equal points", {{5, 5}, {5, 5}}},
      {"many equal points", Stroke(12, {5, 5})},
      {"a NaN point", {{0, 0}, {10, 0}, {20, kNaN}, {30, 0}}},
      {"a NaN start", {{kNaN, 0}, {10, 0}}},
      {"an infinite point", {{0, 0}, {10, 0}, {kInf, 0}, {30, 0}}},
      {"a minus-infinite end", {{0, 0}, {10, 0}, {20, 0}, {30, -kInf}}},
  };
  SwipeRecognizer swipe;
  SwipeRecognizer::Filter filter = {"right", "broken"};
  swipe.SetFilter(filter);
  swipe.SavePattern("right", kRight);
  // An unusable stroke must look to the caller just like one that fits no template.
  for (const auto& [name, stroke] : strokes) {
    SCOPED_TRACE(name);
    auto [id, score] = swipe.Recognize(stroke);
    EXPECT_EQ(id, nullptr);
    EXPECT_EQ(score, kInf);
  }
  // Templates without a direction are content errors: they are passed over, not crashed on.
  SwipeRecognizer broken;
  broken.SetFilter(filter);
  // These go in ahead of "right", so recognition has to pass over them to reach it.
  for (const Stroke& points : {Stroke{}, Stroke{{1, 1}}, Stroke{{1, 1}, {1, 1}}, Stroke{{0, 0}, {kNaN, 1}}}) {
    broken.SavePattern("broken", points);
  }
  broken.SavePattern("right", kRight);
  // The two-point stroke matters most here: it takes the first filtered template without comparing
  // headings, so a template without a direction would win if it were not skipped. The second
  // stroke covers the path that does compare them.
  for (const Stroke& stroke : {Stroke{{0, 0}, {30, 0}}, FromHeadings({0, 0, 0, 0, 0})}) {
    auto [id, score] = broken.Recognize(stroke);
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(*id, "right");
  }
}

}  // namespace
}  // namespace game

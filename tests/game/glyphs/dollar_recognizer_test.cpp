/*
 * Tests a stroke recognizer by saving strokes as named templates, choosing through a filter which
 * names may match, and checking what a drawn stroke comes back as. A result carries the matched
 * template, a score that rises as the distance falls, and the angle between drawing and template.
 * The tests share one set of clean shapes and distort them by noise, rotation, scale and spacing,
 * so the expected answer is known in advance. Where rotation is not the subject, templates are
 * mostly saved with a tolerance of 360 degrees so that it rules nothing out. The last tests feed
 * lines and broken input, where the arithmetic could divide by zero, overflow or produce NaN.
 */
#include "game/glyphs/dollar_recognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/glyphs/test_strokes.h"

namespace game {
namespace {

using glyph_testing::Stroke;
using namespace glyph_testing;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The lowest score a glyph accepts and the score that counts as perfect, for a new glyph asset.
constexpr float kDefaultMinConfidence = 2.0f;
constexpr float kDefaultMaxConfidence = 10.0f;

// The name serves as template name, filter entry and expected match, so it must be unique within
// Shapes().
struct Shape {
  const char* name;
  Stroke points;
};

// Built once on first use and shared by reference. Tests pick shapes by position (0 circle, 1
// zigzag, 3 caret), so add new ones at the end or those tests will quietly use another shape.
const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"circle", Circle()},
      {"zigzag", Trace(kZigZag, 5.0f)},
      {"triangle", Trace(kTriangle, 5.0f)},
      {"caret", Trace(kCaret, 5.0f)},
  };
  return shapes;
}

// Every shape saved as drawn and reversed, as the glyph reader does, all filtered in.
struct ShapeLibrary {
  DollarRecognizer recognizer;
  // The recognizer keeps using this set after SetFilter, so it has to live as long as matching
  // goes on, and names inserted later take effect at once.
  DollarRecognizer::Filter filter;

  explicit ShapeLibrary(float rotationTolerance = 30.0f) {
    for (const Shape& s : Shapes()) {
      // The drawn direction is saved before the reversed one, which gives them example indices 0
      // and 1 under the same name. The direction test relies on that order.
      recognizer.SavePattern(s.name, s.points, rotationTolerance);
      recognizer.SavePattern(s.name, Reversed(s.points), rotationTolerance);
      filter.insert(s.name);
    }
    recognizer.SetFilter(filter);
  }
};

// Runs 4 shapes in 2 directions through 8 variants, 64 traces in all. The rotations used, 20 and
// 12 degrees, stay inside the library's default tolerance of 30.
TEST(DollarRecognizer, RecognizesVariedTracesOfEachShapeInBothDirections) {
  struct Variant {
    const char* name;
    std::function<Stroke(const Stroke&)> apply;
  };
  const std::vector<Variant> variants = {
      {"noisy", [](const Stroke& s) { return Jittered(s, 4.0f); }},
      {"rotated +20", [](const Stroke& s) { return Transformed(s, 20.0f); }},
      {"rotated -20", [](const Stroke& s) { return Transformed(s, -20.0f); }},
      {"small, moved", [](const Stroke& s) { return Transformed(s, 0.0f, 0.2f, {400, 300}); }},
      {"large, moved", [](const Stroke& s) { return Transformed(s, 0.0f, 6.0f, {-100, 900}); }},
      {"slow then fast", [](const Stroke& s) { return Trace(s, 1.5f, 1.1f); }},
      {"few points", [](const Stroke& s) { return Trace(s, 20.0f); }},
      {"everything at once",
       [](const Stroke& s) { return Jittered(Trace(Transformed(s, 12.0f, 2.5f, {40, 40}), 6.0f, 1.04f), 6.0f); }},
  };
  ShapeLibrary library;
  for (const Shape& shape : Shapes()) {
    // Doubles as the expected example index: 0 picks the template saved as drawn, 1 the reversed
    // one.
    for (int reversed = 0; reversed < 2; ++reversed) {
      for (const Variant& v : variants) {
        SCOPED_TRACE(std::string(shape.name) + (reversed ? " reversed, " : " as drawn, ") + v.name);
        Stroke drawn = v.apply(reversed ? Reversed(shape.points) : shape.points);
        DollarRecognizer::Result r = library.recognizer.Recognize(drawn);
        ASSERT_NE(r.Match, nullptr);
        EXPECT_EQ(r.Match->Name, shape.name);
        EXPECT_EQ(r.Match->ExampleIndex, reversed);  // the template drawn the same way
        EXPECT_GE(r.Score, kDefaultMinConfidence);
      }
    }
  }
}

TEST(DollarRecognizer, ReplayedTemplateMatchesItselfAsPerfect) {
  // Rounding puts the cosine of identical strokes just above 1 about a third of the time;
  // each of these used to be a perfect trace that failed to match its own glyph.
  DollarRecognizer recognizer;
  DollarRecognizer::Filter filter;
  // Keeps pointers to templates while more are being saved, 40 in all, so this also depends on
  // SavePattern returning references that later saves leave valid.
  std::vector<std::pair<const DollarRecognizer::Unistroke*, Stroke>> saved;
  for (const Shape& s : Shapes()) {
    filter.insert(s.name);
    // One number drives rotation, size and position together: 145 turns the shape by 145 degrees,
    // scales it by 1 + 145 / 50 = 3.9 and moves it by (145, -145).
    for (float degrees : {0.0f, 7.0f, 33.0f, 61.0f, 145.0f}) {
      Stroke points = Transformed(s.points, degrees, 1.0f + degrees / 50.0f, {degrees, -degrees});
      saved.push_back({&recognizer.SavePattern(s.name, points, 360.0f), points});
      saved.push_back({&recognizer.SavePattern(s.name, Reversed(points), 360.0f), Reversed(points)});
    }
  }
  recognizer.SetFilter(filter);
  for (const auto& [stroke, points] : saved) {
    SCOPED_TRACE(stroke->ToString());
    // Fails for NaN as well as for a negative distance, because a comparison with NaN is false.
    EXPECT_GE(DollarRecognizer::OptimalCosineDistance(stroke->Vector, stroke->Vector), 0.0f);
    DollarRecognizer::Result r = recognizer.Recognize(points);
    ASSERT_NE(r.Match, nullptr);
    EXPECT_EQ(r.Match->Name, stroke->Name);
    // The distance of a stroke to itself is all but zero, so the score has to exceed 100 x 10 =
    // 1000, far beyond what merely counts as perfect.
    EXPECT_GT(r.Score, 100.0f * kDefaultMaxConfidence);
  }
}

// The distance is an angle in radians, from 0 for the same direction to pi for the opposite one. A
// cosine pushed slightly outside -1 to 1 by rounding must be clamped, or its arc cosine would be
// NaN.
TEST(DollarRecognizer, DistanceClampsRoundingButKeepsNaN) {
  const std::vector<float> overUnit = {1.0000001f, 0.0f, 0.0f, 0.0f};  // |v|^2 rounds above 1
  EXPECT_EQ(DollarRecognizer::OptimalCosineDistance(overUnit, overUnit), 0.0f);
  const std::vector<float> opposite = {-1.0000001f, 0.0f, 0.0f, 0.0f};
  EXPECT_NEAR(DollarRecognizer::OptimalCosineDistance(overUnit, opposite), eng::kPi, 1e-6f);
  const std::vector<float> withNaN = {kNaN, 0.0f, 0.0f, 1.0f};
  const std::vector<float> zero = {0.0f, 0.0f, 0.0f, 0.0f};
  const std::vector<float> shorter = {1.0f, 0.0f};
  // NaN has to come through the clamp unchanged. Turned into 0 it would look like a perfect match.
  // A NaN element, vectors without length and vectors of different sizes all give it.
  EXPECT_TRUE(std::isnan(DollarRecognizer::OptimalCosineDistance(overUnit, withNaN)));
  EXPECT_TRUE(std::isnan(DollarRecognizer::OptimalCosineDistance(zero, zero)));
  EXPECT_TRUE(std::isnan(DollarRecognizer::OptimalCosineDistance(overUnit, shorter)));
}

// The stroke is an exact copy of the only template, so nothing but the filter can keep it from
// matching.
TEST(DollarRecognizer, MatchesNothingWithoutAFilterOrWithAnEmptyOne) {
  DollarRecognizer recognizer;
  recognizer.SavePattern("caret", Shapes()[3].points, 360.0f);
  EXPECT_EQ(recognizer.Recognize(Shapes()[3].points), DollarRecognizer::Result::None);
  DollarRecognizer::Filter filter;
  recognizer.SetFilter(filter);
  EXPECT_EQ(recognizer.Recognize(Shapes()[3].points), DollarRecognizer::Result::None);
  filter.insert("circle");  // a name with no template
  EXPECT_EQ(recognizer.Recognize(Shapes()[3].points), DollarRecognizer::Result::None);
}

// Recognize returns the nearest template among the filtered names, however poor the fit: a caret
// comes back as a circle while only the circle is let through. Judging the score is left to the
// caller.
TEST(DollarRecognizer, FilterIsHeldSoLaterChangesApply) {
  ShapeLibrary library(360.0f);
  DollarRecognizer::Filter onlyCircle = {"circle"};
  // Replaces the library's own filter. From here on, changes to onlyCircle decide what may match,
  // without another call to SetFilter.
  library.recognizer.SetFilter(onlyCircle);
  Stroke caret = Jittered(Shapes()[3].points, 2.0f);
  DollarRecognizer::Result r = library.recognizer.Recognize(caret);
  ASSERT_NE(r.Match, nullptr);
  EXPECT_EQ(r.Match->Name, "circle");
  onlyCircle.insert("caret");
  r = library.recognizer.Recognize(caret);
  ASSERT_NE(r.Match, nullptr);
  EXPECT_EQ(r.Match->Name, "caret");
  onlyCircle.clear();
  EXPECT_EQ(library.recognizer.Recognize(caret), DollarRecognizer::Result::None);
}

TEST(DollarRecognizer, SmallerDistanceWinsAndTiesKeepTheEarlierTemplate) {
  const Stroke caret = Shapes()[3].points;
  const Stroke zigzag = Shapes()[1].points;
  const Stroke drawn = Jittered(caret, 3.0f);
  struct Case {
    const char* first;
    Stroke firstPoints;
    const char* second;
    Stroke secondPoints;
    const char* winner;
  };
  // The first two cases swap the saving order to show that distance outweighs it. The last two
  // save the same points under both names, so the distances are equal and the first one saved
  // wins; swapping the names shows that their alphabetical order plays no part.
  const std::vector<Case> cases = {
      {"caret", caret, "zigzag", zigzag, "caret"},
      {"zigzag", zigzag, "caret", caret, "caret"},
      {"a", caret, "b", caret, "a"},  // equal distances
      {"b", caret, "a", caret, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " then " + c.second);
    DollarRecognizer recognizer;
    DollarRecognizer::Filter filter = {c.first, c.second};
    // Set before any template exists, unlike in ShapeLibrary; both orders have to work.
    recognizer.SetFilter(filter);
    recognizer.SavePattern(c.first, c.firstPoints, 360.0f);
    recognizer.SavePattern(c.second, c.secondPoints, 360.0f);
    DollarRecognizer::Result r = recognizer.Recognize(drawn);
    ASSERT_NE(r.Match, nullptr);
    EXPECT_EQ(r.Match->Name, c.winner);
  }
}

TEST(DollarRecognizer, RotationBeyondToleranceDoesNotMatch) {
  struct Case {
    float tolerance;
    float rotation;
    bool matches;
  };
  // The limits are tried from both sides and in both directions: 25 passes and 35 fails at a
  // tolerance of 30, while 35 passes at 45.
  const std::vector<Case> cases = {
      {30.0f, 25.0f, true}, {30.0f, -25.0f, true}, {30.0f, 35.0f, false},
      {30.0f, -35.0f, false}, {45.0f, 35.0f, true}, {45.0f, 90.0f, false},
  };
  const Stroke caret = Shapes()[3].points;  // indicative angle about 38 degrees
  for (const Case& c : cases) {
    SCOPED_TRACE("tolerance " + std::to_string(c.tolerance) + ", rotated " + std::to_string(c.rotation));
    DollarRecognizer recognizer;
    DollarRecognizer::Filter filter = {"caret"};
    recognizer.SetFilter(filter);
    recognizer.SavePattern("caret", caret, c.tolerance);
    DollarRecognizer::Result r = recognizer.Recognize(Transformed(caret, c.rotation));
    ASSERT_EQ(r.Match != nullptr, c.matches);
    if (r.Match) {
      // The angle is in degrees and is the turn that brings the drawing back onto the template, so
      // a stroke rotated by 25 reports -25.
      EXPECT_NEAR(r.Angle, -c.rotation, 1e-3f);
    }
  }
}

TEST(DollarRecognizer, RotationToleranceHoldsAcrossTheHalfTurn) {
  // A template whose indicative angle is 178 degrees, drawn 5 degrees further round: the
  // candidate's angle reads -177, which is 5 degrees away, not 355.
  const Stroke caret = Shapes()[3].points;
  DollarRecognizer probe;
  // Saved only to read the caret's indicative angle, which is stored in radians. With an angle of
  // about 38 degrees, the turn needed below is about 178 - 38 = 140.
  const float drawnAngle = probe.SavePattern("probe", caret, 0.0f).Angle * DollarRecognizer::kDegreesPerRadian;
  const Stroke nearHalfTurn = Transformed(caret, 178.0f - drawnAngle);

  DollarRecognizer recognizer;
  DollarRecognizer::Filter filter = {"caret"};
  recognizer.SetFilter(filter);
  const auto& t = recognizer.SavePattern("caret", nearHalfTurn, 30.0f);
  // Checks the setup: if the template did not sit at 178 degrees, the rotations below would not
  // cross the half turn and the test would prove nothing.
  ASSERT_NEAR(t.Angle * DollarRecognizer::kDegreesPerRadian, 178.0f, 1e-3f);
  // 5 and 25 cross the half turn, to 183 and 203 degrees, which read as -177 and -157. -5 stays on
  // the near side at 173.
  for (float rotation : {5.0f, -5.0f, 25.0f}) {
    DollarRecognizer::Result r = recognizer.Recognize(Transformed(nearHalfTurn, rotation));
    ASSERT_NE(r.Match, nullptr) << rotation;
    EXPECT_NEAR(r.Angle, -rotation, 1e-3f);
  }
  // 178 + 35 = 213 reads as -147. The wrapped difference is still 35, over the tolerance of 30, so
  // wrapping must not let it through.
  EXPECT_EQ(recognizer.Recognize(Transformed(nearHalfTurn, 35.0f)), DollarRecognizer::Result::None);
}

TEST(DollarRecognizer, ExampleIndicesCountPerNameAndGesturesListEachNameOnce) {
  DollarRecognizer recognizer;
  const Stroke caret = Shapes()[3].points;
  EXPECT_EQ(recognizer.SavePattern("caret", caret, 30.0f).ExampleIndex, 0);
  EXPECT_EQ(recognizer.SavePattern("circle", Shapes()[0].points, 30.0f).ExampleIndex, 0);
  const auto& second = recognizer.SavePattern("caret", Reversed(caret), 30.0f);
  EXPECT_EQ(second.ExampleIndex, 1);
  // Names come in the order they were first saved, and the second caret adds no entry.
  EXPECT_EQ(recognizer.EnumerateGestures(), (std::vector<std::string>{"caret", "circle"}));

  EXPECT_EQ(second.ToString(), "caret #1");
  // The text shows the third value after the @ and the second in brackets.
  DollarRecognizer::Result r{&second, 12.25f, -4.5f};
  EXPECT_EQ(r.ToString(), "caret #1 @-4.5 (12.25)");
  EXPECT_EQ(DollarRecognizer::Result::None.ToString(), " @0 (0)");
}

TEST(DollarRecognizer, StraightLinesPrepareWithoutDividingByZero) {
  // After rotation to its indicative angle a line has a box of zero height.
  for (const Stroke& line : {Stroke{{0, 0}, {100, 0}}, Stroke{{10, 10}, {10, 200}}, Trace({{0, 0}, {-70, -70}}, 3.0f)}) {
    DollarRecognizer recognizer;
    DollarRecognizer::Filter filter = {"line"};
    recognizer.SetFilter(filter);
    const auto& t = recognizer.SavePattern("line", line, 30.0f);
    // The vector has the same length whether the line was given as two end points or as a dense
    // trace, which lets any two prepared strokes be compared.
    ASSERT_EQ(t.Vector.size(), 128u);
    for (float v : t.Vector) ASSERT_TRUE(std::isfinite(v));
    // The redrawn line has other spacing and slight noise, so this is a real comparison and not a
    // replay of the saved points.
    DollarRecognizer::Result r = recognizer.Recognize(Jittered(Trace(line, 4.0f), 0.5f));
    ASSERT_NE(r.Match, nullptr);
    EXPECT_GE(r.Score, kDefaultMaxConfidence);
  }
}

// Strokes without a usable size or direction. A factor of 1e20 already gives 1e40 when squared,
// above the largest float of about 3.4e38, and the spread from -3e38 to 3e38 overflows on
// subtraction alone. Near 1e9 neighbouring floats are 64 apart, so the fine steps of a trace are
// rounded away.
const std::vector<std::pair<const char*, Stroke>>& DegenerateStrokes() {
  static const std::vector<std::pair<const char*, Stroke>> strokes = {
      {"empty", {}},
      {"one point", {{5, 5}}},
      {"two equal points", {{5, 5}, {5, 5}}},
      {"many equal points", Stroke(20, {3, 4})},
      {"a NaN point", {{0, 0}, {50, 80}, {kNaN, 5}, {100, 0}}},
      {"all NaN", Stroke(10, {kNaN, kNaN})},
      {"an infinite point", {{0, 0}, {kInf, 80}, {100, 0}}},
      {"a minus-infinite point", {{0, 0}, {50, -kInf}, {100, 0}}},
      {"overflowing size", Transformed(Trace(kCaret, 5.0f), 0.0f, 1e30f)},
      {"overflowing scaled size", Transformed(Trace(kCaret, 5.0f), 0.0f, 1e20f)},
      {"far beyond float steps", Transformed(Trace(kCaret, 5.0f), 0.0f, 1.0f, {1e9f, 1e9f})},
      {"largest floats", {{0, 0}, {3e38f, 3e38f}, {-3e38f, 3e38f}}},
  };
  return strokes;
}

TEST(DollarRecognizer, DegenerateStrokesNeverMatch) {
  ShapeLibrary library(360.0f);  // rotation rules nothing out
  DollarRecognizer& recognizer = library.recognizer;
  for (const auto& [name, stroke] : DegenerateStrokes()) {
    // Each broken stroke is also saved as a template, so the loop below compares it with itself,
    // with the other broken ones and with the sound shapes.
    recognizer.SavePattern(std::string("broken ") + name, stroke, 360.0f);
    library.filter.insert(std::string("broken ") + name);
  }
  for (const auto& [name, stroke] : DegenerateStrokes()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(recognizer.Recognize(stroke), DollarRecognizer::Result::None);
  }
  // Broken templates never win against real strokes either.
  for (const Shape& s : Shapes()) {
    // With 12 broken templates in the filter beside the 8 sound ones, a NaN distance that got past
    // the comparison would show up here as a wrong name.
    DollarRecognizer::Result r = recognizer.Recognize(Jittered(s.points, 3.0f));
    ASSERT_NE(r.Match, nullptr);
    EXPECT_EQ(r.Match->Name, s.name);
  }
}

}  // namespace
}  // namespace game

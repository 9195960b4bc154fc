#include "game/glyphs/stroke_preparation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/glyphs/test_strokes.h"

namespace game {
namespace {

using glyph_testing::Stroke;
using namespace glyph_testing;

float PathLength(const Stroke& s) {
  float length = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) length += glm::distance(s[i - 1], s[i]);
  return length;
}

TEST(StrokePreparation, ResamplesToSixtyFourEvenlySpacedPointsEndingOnTheStroke) {
  // Lengths and point counts chosen so that the walk sometimes falls a rounding error short
  // of the last point; the last raw point then makes up the count.
  const std::vector<std::pair<const char*, Stroke>> strokes = {
      {"short line", {{0, 0}, {1, 0}}},
      {"odd line", {{0.1f, 0.3f}, {7.3f, -2.9f}}},
      {"long line", Trace({{0, 0}, {3333.3f, 1234.5f}}, 17.0f)},
      {"caret", Trace(kCaret, 5.0f)},
      {"circle", Circle(97)},
      {"slow then fast zigzag", Trace(kZigZag, 0.7f, 1.08f)},
      {"with repeated points", {{0, 0}, {0, 0}, {40, 0}, {40, 0}, {40, 0}, {40, 30}}},
  };
  for (const auto& [name, raw] : strokes) {
    SCOPED_TRACE(name);
    std::vector<eng::Vec2> out;
    Resample(raw, 64, out);
    ASSERT_EQ(out.size(), 64u);
    EXPECT_EQ(out.front(), raw.front());
    const float interval = PathLength(raw) / 63.0f;
    EXPECT_NEAR(glm::distance(out.back(), raw.back()), 0.0f, interval * 1e-3f);
    // Points lie along the path, so the chord between neighbours is at most one interval.
    for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(glm::distance(out[i - 1], out[i]), interval * 1.001f) << i;
  }
  std::vector<eng::Vec2> line;
  Resample(Stroke{{0, 0}, {63, 0}}, 64, line);
  for (size_t i = 0; i < line.size(); ++i) EXPECT_NEAR(line[i].x, static_cast<float>(i), 1e-4f);
}

TEST(StrokePreparation, ZeroLengthAndRunawayWalksStopShort) {
  std::vector<eng::Vec2> out;
  Resample(Stroke(5, {2, 2}), 64, out);
  EXPECT_LT(out.size(), 64u);
  Resample(Stroke{}, 64, out);
  EXPECT_TRUE(out.empty());
  // Steps smaller than the float spacing at 1e9 make no progress: the walk gives up at 65.
  Resample(Transformed(Trace(kCaret, 5.0f), 0.0f, 1.0f, {1e9f, 1e9f}), 64, out);
  EXPECT_EQ(out.size(), 65u);
}

TEST(StrokePreparation, RotatesToTheIndicativeAngleCentresAndNormalises) {
  PreparedStroke p;
  PrepareStroke(Trace({{10, 10}, {110, 110}, {210, 10}}, 4.0f), 64, 256.0f, p);
  ASSERT_EQ(p.points.size(), 64u);
  EXPECT_NEAR(p.angle, std::atan2(50.0f, 100.0f), 0.01f);  // towards the centroid, (110, 60)
  eng::Vec2 centroid(0.0f);
  for (eng::Vec2 q : p.points) centroid += q;
  EXPECT_NEAR(glm::length(centroid / 64.0f), 0.0f, 1e-3f);
  // The first point now lies straight left of the centroid.
  EXPECT_NEAR(p.points.front().y, 0.0f, 1e-3f);
  EXPECT_LT(p.points.front().x, 0.0f);
  ASSERT_EQ(p.vector.size(), 128u);
  float sumOfSquares = 0.0f;
  for (float v : p.vector) sumOfSquares += v * v;
  EXPECT_NEAR(sumOfSquares, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(p.vector[0] / p.vector[1], p.points[0].x / p.points[0].y);
}

TEST(StrokePreparation, ScalesEachAxisByItsOwnExtentOverTheSize) {
  // A diamond started at its left corner has indicative angle 0, so rotation leaves it be.
  // Each axis is multiplied by extent / 256: a 200 x 100 box ends 156.25 x 39.06, so the
  // axis ratio is squared, not evened out.
  const Stroke diamond = {{0, 0}, {100, 50}, {200, 0}, {100, -50}, {0, 0}};
  std::vector<eng::Vec2> resampled;
  Resample(diamond, 64, resampled);
  eng::Vec2 lo(1e9f), hi(-1e9f);
  for (eng::Vec2 q : resampled) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  const eng::Vec2 box = hi - lo;

  PreparedStroke p;
  PrepareStroke(diamond, 64, 256.0f, p);
  EXPECT_NEAR(p.angle, 0.0f, 1e-3f);
  eng::Vec2 plo(1e9f), phi(-1e9f);
  for (eng::Vec2 q : p.points) {
    plo = glm::min(plo, q);
    phi = glm::max(phi, q);
  }
  EXPECT_NEAR(phi.x - plo.x, box.x * box.x / 256.0f, 0.5f);
  EXPECT_NEAR(phi.y - plo.y, box.y * box.y / 256.0f, 0.5f);
}

TEST(StrokePreparation, ReusesItsBuffersOnceWarm) {
  PreparedStroke p;
  PrepareStroke(Trace(kZigZag, 3.0f), 64, 256.0f, p);
  const eng::Vec2* points = p.points.data();
  const float* vector = p.vector.data();
  PrepareStroke(Circle(50), 64, 256.0f, p);
  PrepareStroke(Stroke{{0, 0}}, 64, 256.0f, p);
  PrepareStroke(Trace(kCaret, 1.0f), 64, 256.0f, p);
  EXPECT_EQ(p.points.data(), points);
  EXPECT_EQ(p.vector.data(), vector);
}

}  // namespace
}  // namespace game

#include "game/glyphs/human_strokes.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

float Gaussian(eng::Rng& rng) {
  const float u = std::max(rng.Value(), 1e-7f);
  const float v = rng.Value();
  return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * eng::kPi * v);
}

float Spread(eng::Rng& rng, float mean, float sd, float lo, float hi) {
  return std::clamp(mean + sd * Gaussian(rng), lo, hi);
}

// A smooth curve through every key point (Catmull-Rom), `steps` samples per span: a finger moves
// through the points it aims at without corners.
void Smooth(std::span<const eng::Vec2> keys, int steps, std::vector<eng::Vec2>& out) {
  out.clear();
  if (keys.empty()) return;
  out.push_back(keys.front());
  const size_t n = keys.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const eng::Vec2 p0 = keys[i == 0 ? 0 : i - 1], p1 = keys[i], p2 = keys[i + 1], p3 = keys[std::min(i + 2, n - 1)];
    for (int k = 1; k <= steps; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(steps);
      const float t2 = t * t, t3 = t2 * t;
      out.push_back(0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                            (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3));
    }
  }
}

// Heights are fractions of the glyph's height (0 the bottom, 1 the top of the loop), widths of its
// width; the path is then scaled to 100 units tall.
void Pigtail(eng::Rng& rng, std::vector<eng::Vec2>& out) {
  const float aspect = Spread(rng, 1.33f, 0.13f, 1.05f, 1.7f);  // about 1.4 with the run in below the loop
  const float start = Spread(rng, 0.06f, 0.04f, 0.0f, 0.15f);
  const float end = std::clamp(start + 0.05f * Gaussian(rng), 0.0f, 0.2f);
  const float cross = Spread(rng, 0.15f, 0.06f, 0.04f, 0.26f);  // in the lowest quarter
  const float centre = Spread(rng, 0.43f, 0.04f, 0.32f, 0.55f);
  const float half = Spread(rng, 0.16f, 0.025f, 0.11f, 0.22f);  // half the loop's width
  const float lean = 0.04f * Gaussian(rng);                     // the loop's top a little off its middle
  const float crossX = centre - Spread(rng, 0.25f, 0.1f, 0.0f, 0.5f) * half;
  const float runIn = std::clamp(centre - 1.7f * half, 0.06f, crossX - 0.06f);  // never back to the left
  const eng::Vec2 keys[] = {
      {0.0f, start},
      {runIn, start + 0.02f},                     // the level run in
      {crossX, cross},                            // rising through the crossing
      {centre + half, 0.45f},                     // up the loop's right side
      {centre + 0.9f * half + lean, 0.82f},
      {centre + lean, 1.0f},                      // over the top, right to left
      {centre - 0.9f * half + lean, 0.82f},
      {centre - half, 0.5f},                      // down the left side
      {crossX + 0.03f, cross - 0.01f},            // back across the way in, just past it
      {centre + 0.9f * half, end + 0.01f},        // and out along the bottom
      {1.0f, end},
  };
  eng::Vec2 scaled[std::size(keys)];
  for (size_t i = 0; i < std::size(keys); ++i) scaled[i] = eng::Vec2(keys[i].x * aspect, keys[i].y) * 100.0f;
  Smooth(scaled, 6, out);
}

void Check(eng::Rng& rng, std::vector<eng::Vec2>& out) {
  // From the vertex: the short arm reaches up and to the left, the long one up and to the right.
  const float longArm = 100.0f;
  const float shortArm = longArm * Spread(rng, 0.42f, 0.06f, 0.28f, 0.58f);
  const float shortAngle = Spread(rng, 128.0f, 7.0f, 112.0f, 145.0f) * eng::kDeg2Rad;
  const float longAngle = Spread(rng, 54.0f, 5.0f, 43.0f, 66.0f) * eng::kDeg2Rad;
  const eng::Vec2 begin = shortArm * eng::Vec2(std::cos(shortAngle), std::sin(shortAngle));
  const eng::Vec2 tip = longArm * eng::Vec2(std::cos(longAngle), std::sin(longAngle));
  // The long arm often bows a little as the wrist turns.
  const float bow = 0.05f * Gaussian(rng);
  const eng::Vec2 mid = tip * 0.5f + eng::Vec2(tip.y, -tip.x) * bow;
  out.clear();
  out.push_back(begin);
  out.push_back(begin * 0.5f);
  out.push_back({0.0f, 0.0f});
  out.push_back(mid);
  out.push_back(tip);
}

}  // namespace

bool IntendedHumanStroke(std::string_view glyphId, eng::Rng& rng, std::vector<eng::Vec2>& out) {
  out.clear();
  if (glyphId == "pigtail") Pigtail(rng, out);
  else if (glyphId == "check") Check(rng, out);
  return !out.empty();
}

void HumanHand::Draw(std::string_view glyphId, std::span<const eng::Vec2> templatePoints, const StrokeProfile& profile,
                     eng::Vec2 centre, float size, bool reversed, std::vector<eng::Vec2>& out) {
  if (IntendedHumanStroke(glyphId, noise_.rng(), intended_)) {
    noise_.Draw(intended_, profile, centre, size, reversed, out);
    return;
  }
  noise_.Draw(templatePoints, profile, centre, size, reversed, out);
}

}  // namespace game

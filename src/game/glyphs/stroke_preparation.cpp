#include "game/glyphs/stroke_preparation.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

float PathLength(std::span<const eng::Vec2> points) {
  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

eng::Vec2 Centroid(std::span<const eng::Vec2> points) {
  eng::Vec2 sum(0.0f);
  for (const eng::Vec2& p : points) sum += p;
  return sum / static_cast<float>(points.size());
}

void RotateAbout(std::vector<eng::Vec2>& points, eng::Vec2 centre, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  for (eng::Vec2& p : points) {
    const eng::Vec2 d = p - centre;
    p = eng::Vec2(centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c);
  }
}

void ScaleByExtent(std::vector<eng::Vec2>& points, float size) {
  eng::Vec2 lo(std::numeric_limits<float>::infinity());
  eng::Vec2 hi(-std::numeric_limits<float>::infinity());
  for (const eng::Vec2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  const eng::Vec2 factor = (hi - lo) / size;
  for (eng::Vec2& p : points) p *= factor;
}

void Vectorize(const std::vector<eng::Vec2>& points, std::vector<float>& out) {
  out.clear();
  float sumOfSquares = 0.0f;
  for (const eng::Vec2& p : points) {
    out.push_back(p.x);
    out.push_back(p.y);
    sumOfSquares += p.x * p.x + p.y * p.y;
  }
  // A zero or overflowing magnitude gives zeros or NaNs here, which the distance turns into NaN.
  const float magnitude = std::sqrt(sumOfSquares);
  for (float& v : out) v /= magnitude;
}

}  // namespace

void Resample(std::span<const eng::Vec2> raw, int count, std::vector<eng::Vec2>& out) {
  out.clear();
  if (raw.empty()) return;
  const size_t target = static_cast<size_t>(count);
  const float interval = PathLength(raw) / static_cast<float>(count - 1);
  float walked = 0.0f;
  eng::Vec2 previous = raw[0];
  out.push_back(previous);
  size_t i = 1;
  while (i < raw.size()) {
    const eng::Vec2 current = raw[i];
    const float d = glm::distance(previous, current);
    if (walked + d >= interval) {
      const eng::Vec2 q = previous + (current - previous) * ((interval - walked) / d);
      out.push_back(q);
      if (out.size() > target) return;  // already unmatchable; stop before it runs away
      previous = q;
      walked = 0.0f;
      // the rest of the same segment is examined again
    } else {
      walked += d;
      previous = current;
      ++i;
    }
  }
  if (out.size() < target) out.push_back(raw.back());
}

void PrepareStroke(std::span<const eng::Vec2> raw, int count, float size, PreparedStroke& out) {
  Resample(raw, count, out.points);
  if (out.points.empty()) {
    out.vector.clear();
    out.angle = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  const eng::Vec2 centroid = Centroid(out.points);
  const eng::Vec2 first = out.points.front();
  out.angle = std::atan2(centroid.y - first.y, centroid.x - first.x);
  RotateAbout(out.points, centroid, -out.angle);
  ScaleByExtent(out.points, size);
  const eng::Vec2 scaledCentroid = Centroid(out.points);
  for (eng::Vec2& p : out.points) p -= scaledCentroid;
  Vectorize(out.points, out.vector);
}

}  // namespace game

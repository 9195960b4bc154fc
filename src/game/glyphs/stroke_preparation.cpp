#include "game/glyphs/stroke_preparation.h"

#include <cmath>
#include <cstring>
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

// Divides four values at a time; each quotient is the same as dividing one by one.
void DivideAll(std::vector<float>& values, float divisor) {
  using Float4 = float __attribute__((vector_size(16)));
  float* v = values.data();
  const size_t n = values.size();
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    Float4 chunk;
    std::memcpy(&chunk, v + k, sizeof chunk);
    chunk /= divisor;
    std::memcpy(v + k, &chunk, sizeof chunk);
  }
  for (; k < n; ++k) v[k] /= divisor;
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
  std::vector<eng::Vec2>& points = out.points;
  Resample(raw, count, points);
  if (points.empty()) {
    out.vector.clear();
    out.angle = std::numeric_limits<float>::quiet_NaN();
    return;
  }
  const float n = static_cast<float>(points.size());

  // Indicative angle: from the first point towards the centroid.
  const eng::Vec2 centroid = Centroid(points);
  out.angle = std::atan2(centroid.y - points[0].y, centroid.x - points[0].x);

  // Rotate by minus that angle about the centroid, measuring the box on the way.
  const float c = std::cos(-out.angle);
  const float s = std::sin(-out.angle);
  eng::Vec2 lo(std::numeric_limits<float>::infinity());
  eng::Vec2 hi(-std::numeric_limits<float>::infinity());
  for (eng::Vec2& p : points) {
    const eng::Vec2 d = p - centroid;
    p = eng::Vec2(centroid.x + d.x * c - d.y * s, centroid.y + d.x * s + d.y * c);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }

  // Scale each axis by its extent / size about the origin, then centre on the centroid.
  const eng::Vec2 factor = (hi - lo) / size;
  eng::Vec2 sum(0.0f);
  for (eng::Vec2& p : points) {
    p *= factor;
    sum += p;
  }
  const eng::Vec2 scaledCentroid = sum / n;

  // Flatten to x0, y0, x1, y1, ... and bring to unit length.
  out.vector.resize(2 * points.size());
  float* v = out.vector.data();
  float sumOfSquares = 0.0f;
  for (eng::Vec2& p : points) {
    p -= scaledCentroid;
    *v++ = p.x;
    *v++ = p.y;
    sumOfSquares += p.x * p.x + p.y * p.y;
  }
  // A zero or overflowing magnitude gives zeros or NaNs here, which the distance turns into NaN.
  DivideAll(out.vector, std::sqrt(sumOfSquares));
}

}  // namespace game

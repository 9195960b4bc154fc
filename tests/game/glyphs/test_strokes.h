// Hand-drawn test strokes: a few glyph shapes as corner lists, and the ways a player's trace
// differs from a template (noise, rotation, size, position, pacing, direction).
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace glyph_testing {

using Stroke = std::vector<eng::Vec2>;

inline const Stroke kZigZag = {{0, 0}, {25, 60}, {50, 0}, {75, 60}, {100, 0}};
inline const Stroke kTriangle = {{50, 0}, {100, 86}, {0, 86}, {50, 0}};
inline const Stroke kCaret = {{0, 0}, {50, 80}, {100, 0}};

// A closed circle of radius 50 starting at its rightmost point, counter-clockwise.
inline Stroke Circle(int segments = 32) {
  Stroke s;
  for (int i = 0; i <= segments; ++i) {
    float a = 2.0f * eng::kPi * static_cast<float>(i) / static_cast<float>(segments);
    s.push_back({50.0f + 50.0f * std::cos(a), 50.0f + 50.0f * std::sin(a)});
  }
  return s;
}

// Walks the polyline and drops a point every `step` units; `growth` > 1 makes the finger
// speed up along the stroke (later points further apart), as a hurried trace does.
inline Stroke Trace(const Stroke& corners, float step, float growth = 1.0f) {
  Stroke out{corners.front()};
  float next = step;
  float walked = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) {
    eng::Vec2 a = corners[i - 1], b = corners[i];
    float len = glm::distance(a, b);
    while (walked + len >= next) {
      out.push_back(a + (b - a) * ((next - walked) / len));
      step *= growth;
      next += step;
    }
    walked += len;
  }
  if (out.back() != corners.back()) out.push_back(corners.back());
  return out;
}

inline Stroke Reversed(Stroke s) { return Stroke(s.rbegin(), s.rend()); }

// Rotates by `degrees` about the stroke's first point, then scales and moves it.
inline Stroke Transformed(const Stroke& s, float degrees, float scale = 1.0f, eng::Vec2 offset = {0, 0}) {
  float c = std::cos(degrees * eng::kDeg2Rad), sn = std::sin(degrees * eng::kDeg2Rad);
  Stroke out;
  for (eng::Vec2 p : s) {
    eng::Vec2 d = p - s.front();
    out.push_back(s.front() + offset + scale * eng::Vec2(d.x * c - d.y * sn, d.x * sn + d.y * c));
  }
  return out;
}

// Deterministic jitter of up to `amplitude` on each axis (a small LCG, identical everywhere).
inline Stroke Jittered(const Stroke& s, float amplitude, uint32_t seed = 12345) {
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  };
  Stroke out;
  for (eng::Vec2 p : s) out.push_back(p + amplitude * eng::Vec2(next(), next()));
  return out;
}

}  // namespace glyph_testing

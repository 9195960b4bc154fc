// Axis-aligned rectangle (x, y at the bottom left).
#pragma once

#include "engine/core/math.h"

namespace eng {

// Stores one corner plus a size and computes the far edges and centre on each call, so changing x
// or y moves the whole rectangle.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return Vec2(x, y); }
  Vec2 max() const { return Vec2(x + width, y + height); }
  Vec2 size() const { return Vec2(width, height); }
  Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
  bool Contains(const Vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The comparisons are strict: rectangles that only share an edge do not overlap, although
  // Contains accepts points on that edge.
  bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace eng

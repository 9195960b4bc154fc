// Axis-aligned bounding box by centre and half extents.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }

  static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return Bounds{(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

  // The box around this box after an affine transform.
  Bounds Transformed(const Mat4& m) const {
    Vec3 c = Vec3(m[0]) * center.x + Vec3(m[1]) * center.y + Vec3(m[2]) * center.z + Vec3(m[3]);
    Vec3 e = glm::abs(Vec3(m[0])) * extents.x + glm::abs(Vec3(m[1])) * extents.y + glm::abs(Vec3(m[2])) * extents.z;
    return Bounds{c, e};
  }
};

}  // namespace eng

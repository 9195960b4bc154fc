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
    Vec3 c = Vec3(m * Vec4(center, 1.0f));
    Vec3 e{0.0f};
    for (int axis = 0; axis < 3; ++axis)
      for (int k = 0; k < 3; ++k) e[axis] += std::fabs(m[k][axis]) * extents[k];
    return Bounds{c, e};
  }
};

}  // namespace eng

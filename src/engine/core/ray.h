// A ray: an origin and a unit direction.
#pragma once

#include "engine/core/math.h"

namespace eng {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(const Vec3& o, const Vec3& d) : origin(o), direction(Normalize(d)) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng

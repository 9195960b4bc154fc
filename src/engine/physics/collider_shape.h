// The world-space form of a collider's shape and the exact tests the queries use on it.
// Plain geometry: no physics library behind it.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace eng {

enum class ShapeType : uint8_t { Box, Sphere, Capsule };

struct WorldShape {
  ShapeType type = ShapeType::Box;
  Vec3 position{0.0f};            // the shape's centre
  Quat rotation = QuatIdentity();
  Vec3 halfExtents{0.5f};         // box
  float radius = 0.5f;            // sphere, capsule
  float halfSegment = 0.5f;       // capsule: half the distance between the centres of its caps
  int axis = 1;                   // capsule: 0 = x, 1 = y, 2 = z (in the shape's frame)

  Bounds bounds() const;
  float Volume() const;
  // Strictly inside (a point on the surface is not contained).
  bool ContainsPoint(const Vec3& p) const;
  // Whether a sphere overlaps or touches the shape.
  bool OverlapsSphere(const Vec3& center, float r) const;
  // Where a ray (unit direction) from outside first enters the shape within maxDistance. A ray
  // that starts inside or on the shape does not hit it.
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const;
  // The capsule's segment end points in world space.
  void CapsuleEnds(Vec3& a, Vec3& b) const;
  // Scales the dimensions by a (positive) object scale; a capsule keeps round caps.
  void ApplyScale(const Vec3& scale);
};

}  // namespace eng

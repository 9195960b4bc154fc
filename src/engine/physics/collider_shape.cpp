#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Vec3 AxisVector(int axis) {
  Vec3 v(0.0f);
  v[axis < 0 || axis > 2 ? 1 : axis] = 1.0f;
  return v;
}

// Squared distance from p to the segment ab.
float SegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  Vec3 d = p - (a + ab * t);
  return glm::dot(d, d);
}

}  // namespace

void WorldShape::CapsuleEnds(Vec3& a, Vec3& b) const {
  Vec3 along = rotation * (AxisVector(axis) * halfSegment);
  a = position - along;
  b = position + along;
}

void WorldShape::ApplyScale(const Vec3& scale) {
  Vec3 s = glm::abs(scale);
  switch (type) {
    case ShapeType::Box: halfExtents *= s; break;
    case ShapeType::Sphere: radius *= std::max({s.x, s.y, s.z}); break;
    case ShapeType::Capsule: {
      int a = axis < 0 || axis > 2 ? 1 : axis;
      float halfHeight = (halfSegment + radius) * s[a];
      radius *= std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
      halfSegment = std::max(halfHeight - radius, 0.0f);
      break;
    }
  }
}

Bounds WorldShape::bounds() const {
  switch (type) {
    case ShapeType::Box: {
      Mat4 m = glm::mat4_cast(rotation);
      m[3] = Vec4(position, 1.0f);
      return Bounds{Vec3(0.0f), halfExtents}.Transformed(m);
    }
    case ShapeType::Sphere:
      return Bounds{position, Vec3(radius)};
    case ShapeType::Capsule: {
      Vec3 a, b;
      CapsuleEnds(a, b);
      return Bounds::FromMinMax(glm::min(a, b) - Vec3(radius), glm::max(a, b) + Vec3(radius));
    }
  }
  return Bounds{position, Vec3(0.0f)};
}

float WorldShape::Volume() const {
  constexpr float kSphere = 4.0f / 3.0f * kPi;
  switch (type) {
    case ShapeType::Box: return 8.0f * halfExtents.x * halfExtents.y * halfExtents.z;
    case ShapeType::Sphere: return kSphere * radius * radius * radius;
    case ShapeType::Capsule: return kPi * radius * radius * 2.0f * halfSegment + kSphere * radius * radius * radius;
  }
  return 0.0f;
}

bool WorldShape::ContainsPoint(const Vec3& p) const {
  switch (type) {
    case ShapeType::Box: {
      Vec3 local = glm::inverse(rotation) * (p - position);
      return std::fabs(local.x) < halfExtents.x && std::fabs(local.y) < halfExtents.y &&
             std::fabs(local.z) < halfExtents.z;
    }
    case ShapeType::Sphere: {
      Vec3 d = p - position;
      return glm::dot(d, d) < radius * radius;
    }
    case ShapeType::Capsule: {
      Vec3 a, b;
      CapsuleEnds(a, b);
      return SegmentDistanceSq(p, a, b) < radius * radius;
    }
  }
  return false;
}

bool WorldShape::OverlapsSphere(const Vec3& c, float r) const {
  switch (type) {
    case ShapeType::Box: {
      Vec3 local = glm::inverse(rotation) * (c - position);
      Vec3 nearest = glm::clamp(local, -halfExtents, halfExtents);
      Vec3 d = local - nearest;
      return glm::dot(d, d) <= r * r;
    }
    case ShapeType::Sphere: {
      Vec3 d = c - position;
      float reach = r + radius;
      return glm::dot(d, d) <= reach * reach;
    }
    case ShapeType::Capsule: {
      Vec3 a, b;
      CapsuleEnds(a, b);
      float reach = r + radius;
      return SegmentDistanceSq(c, a, b) <= reach * reach;
    }
  }
  return false;
}

}  // namespace eng

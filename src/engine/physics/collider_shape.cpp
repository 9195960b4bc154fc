/*
 * Does the geometry of world-space boxes, spheres and capsules: scaling, bounds, volume, and
 * point, sphere and ray tests. Each method switches on the type; box tests turn the query into the
 * box's own frame, and capsule tests work on a segment with a radius, taken from CapsuleEnds.
 * Rotations must be unit quaternions, since the conjugate serves as the inverse, and ray
 * directions must have unit length for the distances to be right.
 */
#include "engine/physics/collider_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace eng {

namespace {

// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
  // With a unit direction the hit solves t*t + 2*b*t + cc = 0. From z = -5 along +z towards a unit
  // sphere at the origin, b = -5, cc = 24 and disc = 1, so t = 5 - 1 = 4.
  Vec3 m = o - c;
  float b = glm::dot(m, d);
  float cc = glm::dot(m, m) - r * r;
  // The start is outside and the ray heads away, so both roots would lie behind it.
  if (cc >= 0.0f && b > 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // This is the nearer root. From inside the sphere it is negative, which makes the result false,
  // so t counts only when the function returns true.
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

Vec3 AxisVector(int axis) {
  Vec3 v(0.0f);
  // An axis out of range falls back to y, as it does in ApplyScale; the two must agree.
  v[axis < 0 || axis > 2 ? 1 : axis] = 1.0f;
  return v;
}

// Squared distance from p to the segment ab.
float SegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
  Vec3 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A capsule without a straight part has a == b; taking t = 0 then avoids dividing by zero and
  // measures to that one point.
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
    // The largest factor is used so that the sphere stays round under uneven scale.
    case ShapeType::Sphere: radius *= std::max({s.x, s.y, s.z}); break;
    case ShapeType::Capsule: {
      int a = axis < 0 || axis > 2 ? 1 : axis;
      // The full half height has to be taken before radius changes. With radius 0.5, halfSegment
      // 0.5, axis y and scale (2, 3, 1), it is 3, the radius becomes 1 and halfSegment 2, so the
      // height grows from 2 to 6.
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
    // The two caps together make one whole sphere, added to a cylinder of length 2 * halfSegment.
    case ShapeType::Capsule: return kPi * radius * radius * 2.0f * halfSegment + kSphere * radius * radius * radius;
  }
  return 0.0f;
}

bool WorldShape::ContainsPoint(const Vec3& p) const {
  switch (type) {
    case ShapeType::Box: {
      Vec3 local = glm::conjugate(rotation) * (p - position);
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

bool WorldShape::Raycast(const Vec3& o, const Vec3& d, float maxDistance, float& distance, Vec3& normal) const {
  if (ContainsPoint(o)) return false;
  float t = 0.0f;
  switch (type) {
    case ShapeType::Box: {
      const Quat inv = glm::conjugate(rotation);
      const Vec3 lo = inv * (o - position), ld = inv * d;
      // Each axis bounds the ray between two faces: enter keeps the latest entry and leave the
      // earliest exit, and the ray misses once enter passes leave. With half extents of 1, a start
      // at x = -3 going along +x gives enter = 2, leave = 4 and normal (-1, 0, 0).
      float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
      int axis = -1;
      float sign = 1.0f;
      for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces would divide by about zero. It misses if it runs outside
        // them; otherwise this axis sets no limit.
        if (std::fabs(ld[i]) < 1e-12f) {
          if (std::fabs(lo[i]) > halfExtents[i]) return false;
          continue;
        }
        float t1 = (-halfExtents[i] - lo[i]) / ld[i], t2 = (halfExtents[i] - lo[i]) / ld[i];
        float s = -1.0f;
        // Travelling in the negative direction, the ray meets the high face first, so the times
        // swap and the normal points the positive way.
        if (t1 > t2) {
          std::swap(t1, t2);
          s = 1.0f;
        }
        if (t1 > enter) {
          enter = t1;
          axis = i;
          sign = s;
        }
        leave = std::min(leave, t2);
        if (enter > leave) return false;
      }
      if (axis < 0 || enter < 0.0f || enter > maxDistance) return false;
      Vec3 n(0.0f);
      n[axis] = sign;
      distance = enter;
      normal = rotation * n;
      return true;
    }
    case ShapeType::Sphere:
      if (!RaySphere(o, d, position, radius, t) || t > maxDistance) return false;
      distance = t;
      normal = Normalize(o + d * t - position);
      return true;
    case ShapeType::Capsule: {
      Vec3 a, b;
      CapsuleEnds(a, b);
      // Both cap spheres and the side are tried, and the nearest hit wins.
      float best = std::numeric_limits<float>::infinity();
      if (RaySphere(o, d, a, radius, t)) best = std::min(best, t);
      if (RaySphere(o, d, b, radius, t)) best = std::min(best, t);
      // The side: the ray against the infinite cylinder, kept between the caps.
      const Vec3 ba = b - a, oa = o - a;
      const float baba = glm::dot(ba, ba), bard = glm::dot(ba, d), baoa = glm::dot(ba, oa);
      const float A = baba - bard * bard;
      // A ray along the axis can enter only through a cap, and a capsule of zero length has no
      // side.
      if (baba > 0.0f && A > 1e-12f) {
        const float B = baba * glm::dot(d, oa) - baoa * bard;
        const float C = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
        const float h = B * B - A * C;
        if (h >= 0.0f) {
          t = (-B - std::sqrt(h)) / A;
          // y is the hit's place along the axis, scaled so that 0 is at a and baba at b. Outside
          // that range the cylinder hit lies beyond the segment, where the caps decide.
          float y = baoa + t * bard;
          if (t >= 0.0f && y > 0.0f && y < baba) best = std::min(best, t);
        }
      }
      if (!(best <= maxDistance)) return false;
      distance = best;
      Vec3 p = o + d * best;
      float len2 = glm::dot(ba, ba);
      // The normal points away from the nearest point of the segment, which covers side and caps
      // with one formula.
      float u = len2 > 0.0f ? std::clamp(glm::dot(p - a, ba) / len2, 0.0f, 1.0f) : 0.0f;
      normal = Normalize(p - (a + ba * u));
      return true;
    }
  }
  return false;
}

bool WorldShape::OverlapsSphere(const Vec3& c, float r) const {
  switch (type) {
    case ShapeType::Box: {
      Vec3 local = glm::conjugate(rotation) * (c - position);
      // A centre inside the box clamps to itself, so the distance is 0 and the shapes overlap.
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

// Implementation of the Euler/quaternion conventions and small vector helpers.
#include "engine/core/math.h"

#include <algorithm>

namespace eng {

float Angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would give NaN.
  float d = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

// Positive from +x towards +y: (1,0) to (0,1) gives 90 and the reverse -90. Opposite vectors have
// a zero cross product and give +180.
float SignedAngle(const Vec2& from, const Vec2& to) {
  float unsignedAngle = Angle(Vec3(from, 0.0f), Vec3(to, 0.0f));
  float sign = (from.x * to.y - from.y * to.x) >= 0.0f ? 1.0f : -1.0f;
  return unsignedAngle * sign;
}

float MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target prevents overshoot: from 0 to 10 in steps of 3 gives 3, 6, 9, 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters when maxDelta is negative, where the division below would otherwise be
  // by zero.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float WrapAngle360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float DeltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20
  // below.
  float d = WrapAngle360(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

Quat EulerToQuat(const Vec3& deg) {
  Quat qx = glm::angleAxis(deg.x * kDeg2Rad, Vec3(1, 0, 0));
  Quat qy = glm::angleAxis(deg.y * kDeg2Rad, Vec3(0, 1, 0));
  Quat qz = glm::angleAxis(deg.z * kDeg2Rad, Vec3(0, 0, 1));
  // The rightmost factor acts on a vector first, hence Z, X, Y.
  return qy * qx * qz;
}

Vec3 QuatToEuler(const Quat& qIn) {
  Quat q = glm::normalize(qIn);
  // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its elements.
  glm::mat3 m = glm::mat3_cast(q);
  // glm is column-major: m[col][row].
  float m12 = m[2][1];  // row 1, col 2
  // That element is -sin(x); the clamp keeps rounding out of asin's invalid range.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything in y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Here y and z turn about the same axis, so only their combination survives: (90, 30, 10)
    // reads back as (90, 20, 0).
    z = 0.0f;
  }
  return Vec3(WrapAngle360(x * kRad2Deg), WrapAngle360(y * kRad2Deg), WrapAngle360(z * kRad2Deg));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = Normalize(forward);
  if (f == Vec3(0.0f)) return QuatIdentity();
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Looking straight along up: pick any perpendicular right vector.
    r = glm::cross(Vec3(0, 0, 1), f);
    // The z axis fails too when forward lies along it.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(1, 0, 0), f);
  }
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude) {
  float curLen = glm::length(current);
  float tgtLen = glm::length(target);
  // A near-zero vector has no direction to turn, so only the maxMagnitude limit applies.
  if (curLen < 1e-6f || tgtLen < 1e-6f) return MoveTowards(current, target, maxMagnitude);
  Vec3 a = current / curLen, b = target / tgtLen;
  float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  float newLen = MoveTowards(curLen, tgtLen, maxMagnitude);
  if (angle <= maxRadians || angle < 1e-6f) return b * newLen;
  Vec3 axis = glm::cross(a, b);
  // Opposite vectors have no unique turning axis, so any perpendicular one will do; the second try
  // covers vectors along y.
  if (glm::length(axis) < 1e-6f) {
    axis = glm::cross(a, Vec3(0, 1, 0));
    if (glm::length(axis) < 1e-6f) axis = glm::cross(a, Vec3(1, 0, 0));
  }
  axis = glm::normalize(axis);
  Vec3 dir = glm::angleAxis(maxRadians, axis) * a;
  return dir * newLen;
}

}  // namespace eng

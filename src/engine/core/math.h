// Vector and quaternion helpers with the conventions the game relies on:
// left-handed-looking Unity-style Euler angles in degrees (applied Z, then X, then Y),
// world up = +y, forward = +z, and "tiny" vectors normalising to zero.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// The smallest positive float: the "above zero" threshold used throughout the game.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline Quat QuatIdentity() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Vectors of length at most 1e-5 normalise to zero rather than to noise.
inline Vec3 Normalize(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}
inline Vec2 Normalize(const Vec2& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec2(0.0f);
}

// Angle in degrees between two vectors; 0 when either is (nearly) zero.
float Angle(const Vec3& from, const Vec3& to);
float SignedAngle(const Vec2& from, const Vec2& to);

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Shortest signed difference between two angles in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
// Wraps an angle in degrees into [0, 360).
float WrapAngle360(float degrees);

// Euler angles in degrees, applied Z, then X, then Y (yaw about world up last).
Quat EulerToQuat(const Vec3& degrees);
// Inverse of EulerToQuat; each angle in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Rotation whose forward (+z) points along `forward`, with `up` as close to `up` as possible.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
// Rotates `current` towards `target` by at most maxRadians of direction and maxMagnitude of length.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude);

}  // namespace eng

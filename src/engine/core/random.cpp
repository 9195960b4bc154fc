// PCG32 (O'Neill): small state, good statistics, cheap to seed.
#include "engine/core/random.h"

#include <cmath>

namespace eng {

// Every draw advances one 64-bit state, and the integers, floats and points are all built from
// those draws, so the same seed and call order repeat the same sequence.
void Rng::Seed(uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Rng::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ull + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // When rot is 0 the mask turns a shift by 32, which is undefined, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  uint64_t r;
  // With a span of 10 the limit is 4294967290, so the top six draws are retried.
  do r = NextU32();
  while (r >= limit);
  return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Rng::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float Rng::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Rng::InsideUnitCircle() {
  float angle = Range(0.0f, 2.0f * kPi);
  // The square root spreads points evenly over the area instead of crowding the centre.
  float r = std::sqrt(Value());
  return Vec2(std::cos(angle) * r, std::sin(angle) * r);
}

Vec3 Rng::OnUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = Range(0.0f, 2.0f * kPi);
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return Vec3(r * std::cos(angle), r * std::sin(angle), z);
}

Vec3 Rng::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(Value()); }

Rng& Random::rng() {
  static Rng r;
  return r;
}

}  // namespace eng

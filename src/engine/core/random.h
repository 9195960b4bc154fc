// Seedable pseudo-random numbers. Random is the engine-wide generator (seed it in tests);
// Rng is an independent generator for systems that need their own sequence.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Rng {
 public:
  explicit Rng(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t NextU32();
  // Integer in [min, max); min when max <= min.
  int Range(int min, int max);
  // Float in [min, max], both ends included.
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  Vec3 OnUnitSphere();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

class Random {
 public:
  static void InitState(uint64_t seed) { rng().Seed(seed); }
  static int Range(int min, int max) { return rng().Range(min, max); }
  static float Range(float min, float max) { return rng().Range(min, max); }
  static float value() { return rng().Value(); }
  static Vec2 insideUnitCircle() { return rng().InsideUnitCircle(); }
  static Vec3 insideUnitSphere() { return rng().InsideUnitSphere(); }
  static Vec3 onUnitSphere() { return rng().OnUnitSphere(); }
  static Rng& rng();
};

}  // namespace eng

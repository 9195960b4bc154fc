// ObjectShake: jiggles an object around its resting local position for `Time` seconds, a new
// random offset within `Distance` every frame (or every DelayBetweenShakes seconds), then puts
// it back. A new shake replaces the one in progress.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class ObjectShake : public eng::Component {
 public:
  ObjectShake() = default;
  // A copy (Instantiate of a live object) keeps the designer values and takes its own resting
  // place; the original's shake routine stays the original's.
  ObjectShake(const ObjectShake& other)
      : eng::Component(other), Time(other.Time), Distance(other.Distance), DelayBetweenShakes(other.DelayBetweenShakes) {}

  float Time = 0.1f;
  float Distance = 0.1f;
  float DelayBetweenShakes = 0.0f;  // kept at most Time by the designers

  // Only while the object is active.
  void Shake();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShakeStep();

  eng::Vec3 startPos{0.0f};
  eng::Vec3 randomPos{0.0f};
  float timer = 0.0f;
  bool restSet_ = false;
  bool shaking_ = false;
  float waitLeft_ = 0.0f;
};

}  // namespace game

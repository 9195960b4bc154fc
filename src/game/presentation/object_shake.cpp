#include "game/presentation/object_shake.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void ObjectShake::Start() {
  // A shake that began before the first frame has already taken the resting place; taking it
  // again now would keep a shaken offset for good.
  if (!restSet_) startPos = transform()->localPosition;
  restSet_ = true;
}

void ObjectShake::Shake() {
  if (!gameObject()->activeInHierarchy()) return;
  if (!restSet_) {
    startPos = transform()->localPosition;
    restSet_ = true;
  }
  // A new shake replaces the running one. Stepped from Update rather than a routine: units and
  // the hero shake on every hit, and a routine costs two allocations each time.
  shaking_ = true;
  timer = 0.0f;
  ShakeStep();
}

void ObjectShake::ShakeStep() {
  timer += eng::Time::deltaTime;
  randomPos = eng::Random::insideUnitSphere() * Distance;
  transform()->localPosition = startPos + randomPos;
  waitLeft_ = DelayBetweenShakes;
}

void ObjectShake::Update() {
  if (!shaking_) return;
  if (waitLeft_ > 0.0f) {
    waitLeft_ -= eng::Time::deltaTime;
    if (waitLeft_ > 0.0f) return;
  }
  if (timer < Time) {
    ShakeStep();
    return;
  }
  transform()->localPosition = startPos;
  shaking_ = false;
}

// As a routine would, a shake ends where it stands when its object goes inactive.
void ObjectShake::OnDisable() { shaking_ = false; }

}  // namespace game

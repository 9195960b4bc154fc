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
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(ShakeRoutine());
}

eng::Coroutine ObjectShake::ShakeRoutine() {
  timer = 0.0f;
  while (timer < Time) {
    timer += eng::Time::deltaTime;
    randomPos = eng::Random::insideUnitSphere() * Distance;
    transform()->localPosition = startPos + randomPos;
    if (DelayBetweenShakes > 0.0f) co_await eng::Seconds(DelayBetweenShakes);
    else co_await eng::NextFrame();
  }
  transform()->localPosition = startPos;
}

}  // namespace game

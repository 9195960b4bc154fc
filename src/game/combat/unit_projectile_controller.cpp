#include "game/combat/unit_projectile_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/core/scene_cache.h"

namespace game {

namespace {
constexpr float kPi = 3.14159265358979f;
}

UnitProjectileController* UnitProjectileController::Spawn(const std::shared_ptr<const eng::Prefab>& prefab,
                                                         const eng::Vec3& position) {
  if (!prefab || !*prefab) return nullptr;
  // The pool is every idle shot of this template in the live registry (hidden shots included).
  for (UnitProjectileController* shot : eng::Live<UnitProjectileController>(eng::Liveness::Awake)) {
    if (shot->pooledFrom_ == prefab.get() && !shot->isMoving && !shot->gameObject()->activeSelf()) {
      shot->transform()->SetPosition(position);
      shot->transform()->localRotation = eng::QuatIdentity();
      shot->gameObject()->SetActive(true);
      return shot;
    }
  }
  eng::GameObject* go = eng::Instantiate(*prefab, position, eng::QuatIdentity());
  auto* shot = go->GetComponent<UnitProjectileController>();
  if (shot) shot->pooledFrom_ = prefab.get();
  return shot;
}

float UnitProjectileController::EaseFastEnds(float t) { return t + 0.1f * std::sin(2.0f * kPi * t); }

void UnitProjectileController::Shoot(HPController* targetHP, int shotDamage, eng::GameObject* shooter) {
  eng::Transform* t = transform();
  if (targetHP) toPosition = targetHP->transform()->position() + eng::Vec3(0.0f, 1.0f, 0.0f);
  const eng::Vec3 euler = t->localEulerAngles();
  t->SetLocalEulerAngles(eng::Vec3(0.0f, euler.y, 0.0f));
  fromPosition = t->position();
  target = targetHP;
  source = shooter;
  damage = shotDamage;
  elapsedTime = 0.0f;
  isMoving = true;
  if (!listening_)
    if (LevelController* level = LevelController::Instance()) {
      listening_ = true;
      level->onWaveSet.Add(this, &UnitProjectileController::OnWaveComplete);  // ends with this shot
    }
}

void UnitProjectileController::OnWaveComplete(int) { Finish(); }

void UnitProjectileController::Finish() {
  isMoving = false;
  target.Reset();
  source.Reset();
  gameObject()->SetActive(false);
}

void UnitProjectileController::Update() {
  if (!isMoving) return;
  elapsedTime += eng::Time::deltaTime;
  const float t = std::clamp(elapsedTime / MovementTime, 0.0f, 1.0f);
  const float e = std::clamp(EaseFastEnds(t), 0.0f, 1.0f);
  eng::Vec3 next = fromPosition + (toPosition - fromPosition) * e;
  // At t = 0.25 the eased value is 0.35, so the shot is 35% of the way and about 4.5 units up; at
  // t = 0.5 it is at the full 5.
  next.y += kArcHeight * std::sin(kPi * EaseFastEnds(t));

  eng::Transform* self = transform();
  const eng::Vec3 current = self->position();
  const eng::Vec3 motion = next - current;
  const float length = glm::length(motion);
  if (length > 0.00001f) {
    const eng::Vec3 d = motion / length;
    self->LookAt(current + eng::Vec3(d.x, d.y, 0.0f));
  }
  self->SetPosition(next);

  if (t < 1.0f) return;
  isMoving = false;
  HPController* hit = target.Get();
  if (hit && !SceneCache::Instance().IsAnyPanelOpen()) hit->Hit(damage, source.Get());
  Finish();
}

}  // namespace game

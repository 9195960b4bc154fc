#include "game/world/projectile_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween.h"
#include "game/combat/hp_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"

namespace game {

ProjectileController* ProjectileController::Spawn(const std::shared_ptr<const eng::Prefab>& prefab,
                                                  const eng::Vec3& position, const eng::Quat& rotation) {
  if (!prefab || !*prefab) return nullptr;
  for (ProjectileController* shot : eng::Live<ProjectileController>(eng::Liveness::Awake)) {
    if (shot->pooledFrom_ != prefab.get() || shot->gameObject()->activeSelf()) continue;
    shot->transform()->SetPosition(position);
    shot->transform()->SetRotation(rotation);
    shot->RestoreParts();
    shot->gameObject()->SetActive(true);
    return shot;
  }
  eng::GameObject* go = eng::Instantiate(*prefab, position, rotation);
  auto* shot = go->GetComponent<ProjectileController>();
  if (!shot) {
    eng::Destroy(go);
    return nullptr;
  }
  shot->pooledFrom_ = prefab.get();
  return shot;
}

void ProjectileController::Awake() {
  parts_.clear();
  parts_.reserve(DisableOnHit.size());
  for (const eng::Ref<eng::GameObject>& ref : DisableOnHit) {
    eng::GameObject* part = ref.Get();
    if (!part) continue;
    eng::Transform* t = part->transform();
    parts_.push_back(Part{part, t->parent(), t->localPosition, t->localRotation});
  }
}

void ProjectileController::Shoot(HPController* target, int damage, eng::GameObject* source, float speed) {
  target_ = target;
  source_ = source;
  damage_ = damage;
  shooterIsPlayer_ = source && source->GetComponent<PlayerController>() != nullptr;
  from_ = transform()->position();
  aimOffset_ = eng::Vec3(0.0f, 1.0f, 0.0f);
  if (target)
    if (auto* body = target->GetComponent<eng::Rigidbody>()) aimOffset_ = body->centerOfMass();
  const float distance = source ? glm::length(from_ - source->transform()->position()) : 0.0f;
  duration_ = speed > 0.0f ? distance / speed : 0.0f;
  elapsed_ = 0.0f;
  stuck_ = false;
  flying_ = true;
}

void ProjectileController::Update() {
  const float dt = eng::Time::deltaTime;
  if (stuck_) {
    stuckFor_ -= dt;
    eng::Transform* hip = stuckIn_.Get();
    if (stuckFor_ <= 0.0f || !hip || !hip->gameObject()->activeInHierarchy()) Finish();
    return;
  }
  if (!flying_) return;
  HPController* target = target_.Get();
  if (!target || target->GetCurrentHP() < 1) {
    Finish();  // gone or dead in flight: no hit
    return;
  }
  elapsed_ += dt;
  const float v = duration_ > 0.0f ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
  const eng::Vec3 aim = target->transform()->position() + aimOffset_ - from_;
  eng::Transform* self = transform();
  self->SetPosition(from_ + aim * v);
  if (glm::dot(aim, aim) > 1e-8f) self->SetRotation(eng::LookRotation(glm::normalize(aim)));
  if (v >= 1.0f) Arrive(target);
}

void ProjectileController::Arrive(HPController* target) {
  flying_ = false;
  target->Hit(damage_, source_.Get());
  DisableHits();
  // The hit may have destroyed the target (a template that destroys itself on death).
  if (StickToTarget && target_) {
    StickInto(target_.Get());
    return;
  }
  Finish();
}

void ProjectileController::StickInto(HPController* target) {
  eng::Transform* anchor = target->transform();
  if (auto* npc = target->GetComponent<NPCController>(); npc && npc->HipTransform) anchor = npc->HipTransform.Get();
  // Rides on the hip rather than being parented to it: no reparenting twice per arrow, and an
  // arrow whose target is hidden goes back to the pool instead of waiting inside it.
  stuckIn_ = anchor;
  stuckTurn_ = glm::inverse(anchor->rotation()) * eng::LookRotation(-eng::Random::onUnitSphere());
  FollowHip();
  stuck_ = true;
  stuckFor_ = AutoDestroyAfter;
  if (shooterIsPlayer_) eng::Haptics::Pulse(eng::HapticPulse::Medium);
}

void ProjectileController::FollowHip() {
  eng::Transform* hip = stuckIn_.Get();
  if (!hip) return;
  transform()->SetPosition(eng::Physics::DrawnPosition(hip));
  transform()->SetRotation(hip->rotation() * stuckTurn_);
}

// After the bodies have moved: where the hip is drawn this frame.
void ProjectileController::LateUpdate() {
  if (stuck_) FollowHip();
}

void ProjectileController::DisableHits() {
  eng::Ref<ProjectileController> self = this;
  for (Part& part : parts_) {
    eng::GameObject* go = part.object.Get();
    if (!go || go->transform()->parent() != part.parent.Get()) continue;  // already let go
    go->transform()->SetParent(nullptr, true);
    eng::Ref<eng::GameObject> held = go;
    // Hidden whether or not the shot is still about; destroyed when the shot is gone for good.
    eng::Tween::DelayedCall(go, kDetachedPartsLifetime, [held, self] {
      if (!held) return;
      if (self) held->SetActive(false);
      else eng::Destroy(held.Get());
    });
  }
}

void ProjectileController::RestoreParts() {
  for (Part& part : parts_) {
    eng::GameObject* go = part.object.Get();
    if (!go) continue;
    eng::Tween::Cancel(go, false);
    eng::Transform* t = go->transform();
    if (t->parent() != part.parent.Get()) t->SetParent(part.parent.Get(), false);
    t->localPosition = part.localPosition;
    t->localRotation = part.localRotation;
    go->SetActive(true);
  }
}

void ProjectileController::Finish() {
  flying_ = false;
  stuck_ = false;
  target_.Reset();
  source_.Reset();
  stuckIn_.Reset();
  if (!pooledFrom_) {  // made outside the pool: nothing will take it again
    eng::Destroy(gameObject());
    return;
  }
  gameObject()->SetActive(false);
}

}  // namespace game

#include "game/world/attack_range.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/combat/hp_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/attack_target.h"
#include "game/world/npc_controller.h"
#include "game/world/projectile_controller.h"

namespace game {

namespace {
const float kConeCos = std::cos(PlayerRangeAttackController::kConeDegrees * 3.14159265358979f / 180.0f);

eng::Vec3 Flat(const eng::Vec3& v) { return eng::Vec3(v.x, 0.0f, v.z); }
}  // namespace

void PlayerRangeAttackController::Start() {
  config_ = GameConfig::Instance();
  npc_ = GetComponent<NPCController>();
  health_ = GetComponent<HPController>();
  if (!Rotate) {
    eng::Log::Error("PlayerRangeAttackController on '" + gameObject()->name + "' has no Rotate; it turns itself", this);
    Rotate = transform();
  }
  Animator = Rotate->gameObject()->GetComponent<eng::Animator>();
  startingRotation = Rotate->localEulerAngles();
  inReach_.reserve(16);
}

void PlayerRangeAttackController::Update() {
  KeepOrDropLock();
  if (Resting()) return;
  if (currentAttackTime > 0.0f) {
    currentAttackTime -= eng::Time::deltaTime;
    return;
  }
  if (!lockedTarget) Acquire();
  if (lockedTarget) {
    Shoot();
    if (Animator && !AnimationTrigger.empty() && Utils::IsVisible(transform()->position()) &&
        !SceneCache::Instance().IsAnyPanelOpen())
      Animator->SetTrigger(AnimationTrigger);
  }
  currentAttackTime = RangeAttackSpeed > 0.0f ? 1.0f / RangeAttackSpeed : 1.0f;
}

void PlayerRangeAttackController::KeepOrDropLock() {
  if (HPController* target = lockedTarget.Get()) {
    const eng::Vec3 self = transform()->position();
    const eng::Vec3 offset = Flat(target->transform()->position() - self);
    // A target its group hid while alive is dropped too: it cannot be seen, so it is not shot.
    const bool keep = target->GetCurrentHP() >= 1 && target->gameObject()->activeInHierarchy() &&
                      glm::dot(offset, offset) <= RangeAttackRadius * RangeAttackRadius * kLockReachSquared;
    if (keep) {
      // Yaw only: the point at Rotate's own height.
      const eng::Vec3 at = target->transform()->position();
      if (Rotate) Rotate->LookAt(eng::Vec3(at.x, Rotate->position().y, at.z));
      return;
    }
    lockedTarget.Reset();
  }
  if (Rotate) Rotate->SetLocalEulerAngles(startingRotation);
}

bool PlayerRangeAttackController::Resting() const {
  if (const HPController* own = health_.Get(); own && own->GetCurrentHP() < 1) return true;
  if (SceneCache::Instance().IsAnyPanelOpen()) return true;
  if (HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  if (LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return true;
  return false;
}

bool PlayerRangeAttackController::InCone(const eng::Vec3& toTarget) const {
  const eng::Vec3 wanted = npc_ ? npc_->movementDirection : transform()->forward();
  const float lengths = glm::length(toTarget) * glm::length(wanted);
  if (lengths < 1e-15f) return true;  // standing still: any way
  return glm::dot(toTarget, wanted) / lengths > kConeCos;
}

bool PlayerRangeAttackController::LineOfFireClear(const eng::Vec3& from, const eng::Vec3& target) const {
  if (IgnoreHarvestable || !config_ || config_->HarvestableLayer == 0) return true;
  const eng::Vec3 up(0.0f, 1.0f, 0.0f);
  eng::Vec3 toward = target - from;
  const float length = glm::length(toward);
  toward = length > 1e-6f ? toward / length : eng::Vec3(0.0f);
  // From one unit up and one behind, so a trunk the avatar stands against still blocks.
  return !eng::Physics::Linecast(from + up - toward, target + up, config_->HarvestableLayer);
}

void PlayerRangeAttackController::Acquire() {
  const uint32_t mask = config_ ? config_->EnemyLayer : 0u;
  const eng::Vec3 self = transform()->position();
  if (eng::Physics::OverlapSphere(self, RangeAttackRadius, inReach_, mask) == 0) return;
  HPController* best = nullptr;
  float bestDistance = 0.0f;
  for (eng::Collider* collider : inReach_) {
    HPController* candidate = HealthOf(collider);
    if (!IsValidAttackTarget(health_.Get(), candidate)) continue;
    const eng::Vec3 at = candidate->transform()->position();
    if (!InCone(at - self) || !LineOfFireClear(self, at)) continue;
    const float distance = glm::length(at - self);
    if (!best || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  lockedTarget = best;
}

void PlayerRangeAttackController::Shoot() {
  HPController* target = lockedTarget.Get();
  eng::Transform* pivot = ProjectileSpawnPivot ? ProjectileSpawnPivot.Get() : transform();
  if (ProjectileController* shot = ProjectileController::Spawn(ProjectilePrefab, pivot->position(), pivot->rotation()))
    shot->Shoot(target, RangeAttackDamage, gameObject(), ProjectileSpeed);
  onAttack.Invoke(target);
}

}  // namespace game

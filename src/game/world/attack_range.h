// PlayerRangeAttackController: the avatar's ranged attack. It locks onto the nearest hostile
// character within `RangeAttackRadius` that lies within 45 degrees of the way the avatar wants to
// walk (any way while it stands) and is not hidden behind a harvestable, and shoots a projectile
// at it every 1 / `RangeAttackSpeed` seconds, turning `Rotate` (in yaw) to face it. A lock holds,
// without the cone or the line of fire, while the target lives, is shown and stays within
// √1.75 × the radius; the attack rests while the avatar is dead, a panel is open, or the camera
// or the land circle is presenting something.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/combat/hp_controller.h"

namespace eng {
class Animator;
class Collider;
class Transform;
struct Prefab;
}  // namespace eng

namespace game {

class GameConfig;
class HPController;
class NPCController;

class PlayerRangeAttackController : public eng::Component {
 public:
  using OnAttack = eng::Event<HPController*>;
  // The lock holds out to sqrt(kLockReachSquared) × the radius.
  static constexpr float kLockReachSquared = 1.75f;
  static constexpr float kConeDegrees = 45.0f;

  // ---- designer values ----
  int RangeAttackDamage = 10;
  float RangeAttackRadius = 6.0f;
  float RangeAttackSpeed = 1.0f;  // attempts per second; must be > 0
  float ProjectileSpeed = 10.0f;  // must be > 0
  bool IgnoreHarvestable = false;
  std::string AnimationTrigger = "Attack";
  std::shared_ptr<const eng::Prefab> ProjectilePrefab;
  eng::Ref<eng::Transform> ProjectileSpawnPivot;
  eng::Ref<eng::Transform> Rotate;  // required

  // Raised once per shot with its target.
  OnAttack onAttack;

  // ---- run-time state ----
  float currentAttackTime = 0.0f;
  eng::Ref<HPController> lockedTarget;
  eng::Ref<eng::Animator> Animator;
  eng::Vec3 startingRotation{0.0f};

  HPController* LockedTarget() const { return lockedTarget.Get(); }

  void Start() override;
  void Update() override;

 private:
  void KeepOrDropLock();
  bool Resting() const;
  void Acquire();
  bool InCone(const eng::Vec3& toTarget) const;
  bool LineOfFireClear(const eng::Vec3& from, const eng::Vec3& target) const;
  void Shoot();

  const game::GameConfig* config_ = nullptr;
  eng::Ref<game::NPCController> npc_;
  eng::Ref<game::HPController> health_;
  std::vector<eng::Collider*> inReach_;  // reused every search
};

}  // namespace game

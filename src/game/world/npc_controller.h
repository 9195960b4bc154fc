// NPCController: the walking engine of every character of the base world (the avatar, enemy
// creatures, workers). Callers say which horizontal direction they want to go, or that they want
// to stop; on every physics step this turns the body towards that direction at most at `Grip`,
// eases the actual heading towards it by `Acceleration`, and writes the body's horizontal
// velocity (its vertical velocity, gravity's, is left alone). It switches the run flag of the
// character's animator and carries the speed multipliers: a lasting one and a timed boost.
//
//   npc->SetMovementDir(toGoal, false);   // every frame while walking
//   npc->Stop(true);                      // halt on the next step
//
// Only the animator drives the run and idle looks; `Animation` and `IdleAnimation` are kept for
// templates of the older clip player and are not read.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Animation;
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace eng

namespace game {

class NPCController : public eng::Component {
 public:
  // ---- designer values ----
  float MovementSpeed = 4.0f;  // units per second
  float Acceleration = 6.0f;   // per second: how fast the heading follows the wanted direction
  float Grip = 10.0f;          // radians per second: the facing's greatest turn rate
  // Vehicle-like: the body always moves along its facing, even after Stop.
  bool CannotDrift = false;
  // Where projectiles that stick to the character are parented.
  eng::Ref<eng::Transform> HipTransform;
  eng::Ref<eng::Animator> Animator;
  // The animator's bool that is true while running; empty: no run or idle look is switched.
  std::string RunTriggerBool;
  eng::Ref<eng::Animation> Animation;
  std::string IdleAnimation;

  // ---- run-time state ----
  eng::Vec3 movementDirection{0.0f};         // wanted: horizontal, length 1 or zero
  eng::Vec3 currentMovementDirection{0.0f};  // actual heading, eased towards the wanted one
  eng::Ref<eng::Rigidbody> cacheRigidbody;
  eng::Ref<eng::Collider> cacheCollider;
  bool isAccelerating = false;  // the walking flag other components read
  float movementSpeedBoostMult = 1.0f;
  float currentMovementSpeedBoostMult = 1.0f;
  float movementSpeedBoostDuration = 0.0f;
  float currentMovementSpeedMult = 1.0f;

  // Normalised in 3D, then y dropped: a direction with a vertical part walks slower. A zero
  // vector still counts as walking (the heading eases to a halt while isAccelerating stays true).
  void SetMovementDir(const eng::Vec3& direction, bool instantVel);
  // Nothing when not walking. resetCurrent: halt on the next step instead of gliding.
  void Stop(bool resetCurrent);

  float GetTotalMovementSpeed() const { return MovementSpeed * GetTotalSpeedMult(); }
  float GetTotalSpeedMult() const;
  float GetCurrentMovementSpeedMult() const { return currentMovementSpeedMult; }
  // The lasting multiplier; 0 or less stores 0 (the character turns but does not move).
  void MultMovemementSpeed(float multiplier);
  void BoostMovementSpeed(float multiplier, float duration);
  bool IsMovementSpeedBoosted() const { return movementSpeedBoostDuration > eng::kEpsilon; }
  bool IsAccelerating() const { return isAccelerating; }
  eng::Rigidbody* GetRigidbody() const;
  eng::Collider* GetCollider() const;
  eng::Vec3 GetMovementDirection() const { return movementDirection; }
  // Looks the body and collider up again, for owners that need them before Awake has run.
  void ForceInit();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  // The character's health plays its fall and its getting up on this animator (health itself
  // knows nothing of locomotion).
  void ListenToHealth();
  bool listeningToHealth_ = false;
  void SetRunning(bool running);
};

}  // namespace game

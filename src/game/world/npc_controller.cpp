#include "game/world/npc_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/hp_controller.h"

namespace game {

namespace {

// How much faster the heading follows while walking boosted, walking, and slowing down.
constexpr float kBoostedHeadingFactor = 5.0f;
constexpr float kWalkingHeadingFactor = 1.0f;
constexpr float kSlowingHeadingFactor = 0.5f;

}  // namespace

void NPCController::Awake() {
  if (!cacheRigidbody) cacheRigidbody = GetComponent<eng::Rigidbody>();
  if (!cacheCollider) cacheCollider = gameObject()->GetComponentInChildren<eng::Collider>(true);
  ListenToHealth();
}

void NPCController::ForceInit() {
  cacheRigidbody = GetComponent<eng::Rigidbody>();
  cacheCollider = gameObject()->GetComponentInChildren<eng::Collider>(true);
  ListenToHealth();
}

void NPCController::ListenToHealth() {
  if (listeningToHealth_) return;
  game::HPController* hp = GetComponent<game::HPController>();
  if (!hp) return;
  listeningToHealth_ = true;
  hp->onDeathDelegate.Add(this, [this](game::HPController* h, bool) {
    if (eng::Animator* a = Animator.Get(); a && h && !h->DeathAnimationTrigger.empty()) a->SetTrigger(h->DeathAnimationTrigger);
  });
  hp->onReviveDelegate.Add(this, [this](game::HPController* h) {
    if (eng::Animator* a = Animator.Get(); a && h && !h->ReviveAnimationTrigger.empty()) a->SetTrigger(h->ReviveAnimationTrigger);
  });
}

void NPCController::Start() { Stop(true); }

eng::Rigidbody* NPCController::GetRigidbody() const { return cacheRigidbody.Get(); }
eng::Collider* NPCController::GetCollider() const { return cacheCollider.Get(); }

float NPCController::GetTotalSpeedMult() const {
  return currentMovementSpeedMult * (currentMovementSpeedBoostMult > 0.0f ? currentMovementSpeedBoostMult : 1.0f);
}

void NPCController::MultMovemementSpeed(float multiplier) { currentMovementSpeedMult = std::max(0.0f, multiplier); }

void NPCController::BoostMovementSpeed(float multiplier, float duration) {
  movementSpeedBoostMult = multiplier;
  currentMovementSpeedBoostMult = multiplier;
  movementSpeedBoostDuration = duration;
}

void NPCController::SetRunning(bool running) {
  if (RunTriggerBool.empty()) return;
  // A character without an animator simply has no run look.
  if (eng::Animator* animator = Animator.Get()) animator->SetBool(RunTriggerBool, running);
}

void NPCController::SetMovementDir(const eng::Vec3& direction, bool instantVel) {
  eng::Vec3 d = eng::Normalize(direction);
  d.y = 0.0f;
  movementDirection = d;
  if (!isAccelerating) SetRunning(true);
  if (instantVel) currentMovementDirection = movementDirection;
  isAccelerating = true;
}

void NPCController::Stop(bool resetCurrent) {
  if (!isAccelerating) return;
  movementDirection = eng::Vec3(0.0f);
  SetRunning(false);
  if (resetCurrent) currentMovementDirection = eng::Vec3(0.0f);
  isAccelerating = false;
}

void NPCController::FixedUpdate() {
  eng::Rigidbody* body = cacheRigidbody.Get();
  if (!body) return;
  const float dt = eng::Time::deltaTime;

  // Facing: turn at most Grip x dt towards the wanted direction, also for a kinematic body.
  eng::Vec3 forward = body->rotation() * eng::Vec3(0.0f, 0.0f, 1.0f);
  if (movementDirection != eng::Vec3(0.0f)) {
    forward = eng::RotateTowards(forward, movementDirection, Grip * dt, 0.0f);
    // A zero look direction would reset the body to identity: keep the pose instead. A move,
    // not a teleport, so the turn is drawn smoothly between steps.
    if (forward != eng::Vec3(0.0f)) body->MoveRotation(eng::LookRotation(forward));
  }

  currentMovementSpeedBoostMult += (movementSpeedBoostMult - currentMovementSpeedBoostMult) * std::clamp(dt, 0.0f, 1.0f);

  if (!body->isKinematic()) {
    const float speed = GetTotalMovementSpeed();
    eng::Vec3 horizontal;
    if (CannotDrift) {
      horizontal = eng::Vec3(forward.x, 0.0f, forward.z) * speed;
    } else {
      const float k = isAccelerating ? (IsMovementSpeedBoosted() ? kBoostedHeadingFactor : kWalkingHeadingFactor)
                                     : kSlowingHeadingFactor;
      const float c = std::clamp(dt * Acceleration * k, 0.0f, 1.0f);
      currentMovementDirection += (movementDirection - currentMovementDirection) * c;
      horizontal = eng::Vec3(currentMovementDirection.x, 0.0f, currentMovementDirection.z) * speed;
    }
    const eng::Vec3 v = body->velocity();
    body->SetVelocity(eng::Vec3(horizontal.x, v.y, horizontal.z));
  }

  if (IsMovementSpeedBoosted()) {
    movementSpeedBoostDuration -= dt;
    if (!(movementSpeedBoostDuration > eng::kEpsilon)) {
      movementSpeedBoostDuration = 0.0f;
      movementSpeedBoostMult = 1.0f;
    }
  }
}

}  // namespace game

// NPCEnemyController: one hostile creature of the base world. It wanders around its home spot
// (pausing a few seconds at each spot), charges a target once it is told to (or once it bumps
// into one) and strikes it every `AttackDelay` seconds while in contact, or runs away along a
// direction, turning back at shore walls. On a leash it gives up a chase or a flight beyond
// `aggroDistance` from the leash's centre and wanders home. It freezes while dead and while the
// camera, the land circle or a panel holds the screen.
//
// A creature of an EnemyGroupController is set up and steered by its group; a lone one fights
// back on its own when hit (`AutoTargetOnHit`).
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/combat/hp_controller.h"
#include "game/world/highlightable_object.h"

namespace eng {
class GameObject;
struct Collision;
}  // namespace eng

namespace game {

class ContextUIAttacher;
class NPCController;

class NPCEnemyController : public HighlightableObject {
 public:
  enum class State { Idle = 0, FindOpponent = 1, Attack = 2, Flee = 3 };
  // The farthest a wander spot lies from home.
  static constexpr float kWanderRadius = 5.0f;
  // The blow effect floats this far above the creature.
  static constexpr float kEffectRise = 2.0f;

  // ---- designer values ----
  int Damage = 5;
  float AttackDelay = 1.0f;
  eng::Vec2 IdleThinkTime{5.0f, 15.0f};  // (min, max) pause at a wander spot
  std::string AttackTrigger = "Attack";
  std::string AttackVFX;
  std::string AttackSFX;  // also its grunt at a new wander spot and when presented
  bool AutoTargetOnHit = true;

  // ---- run-time state ----
  eng::Ref<game::HPController> HPController;
  eng::Ref<game::NPCController> NPCController;
  eng::Ref<game::HPController> TargetHPController;
  float currentAttackDelay = 0.0f;
  eng::Vec3 contactOffset{0.0f};
  eng::Vec3 startPos{0.0f};
  eng::Vec3 idlePos{0.0f};
  eng::Vec3 fleeVector{0.0f};
  float currentThinkTime = 0.0f;
  int startDamage = 0;
  eng::Vec3 aggroCenterPoint{0.0f};
  float aggroDistance = 0.0f;
  bool enableAggro = false;
  bool init = false;
  eng::Ref<game::ContextUIAttacher> ContextUIAttacher;

  State CurrentState() const { return state_; }
  bool IsAlive() const { return HPController && HPController->GetCurrentHP() >= 1; }

  virtual void ForceInit();
  void SetState(State state);
  void AttackTarget(eng::GameObject* source);
  void FleeFromTarget(eng::GameObject* source, const eng::Vec3& flee);
  void SetTargetAndState(game::HPController* hp, const eng::Vec3& offset, State state);
  bool IsLockedToAttackingHP() const;
  virtual bool IsTargetHPInvalid() const;
  void SetAggro(const eng::Vec3& center, float distance);
  // Health by `scale` of its base, damage likewise (at least 1).
  void ScalePower(float scale);
  void ResetPosToStart();
  virtual void SelectIdlePos();
  void ResetTarget() { TargetHPController.Reset(); }
  void PlayAttackAnim();

  void Highlight() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnCollisionEnter(const eng::Collision& collision) override;

 protected:
  virtual void OnDeath(game::HPController* hp, bool fromDestroy);
  virtual void OnBeingHit(game::HPController* hp, int damage, eng::GameObject* source);
  void OnHealFull(game::HPController* hp);
  // Dead, or the screen is held by a presentation, the circle or a panel.
  virtual bool StopMovement() const;
  virtual void UpdateAttackState();
  virtual void UpdateFleeState();
  void UpdateIdleState();

 private:
  void SetKinematic(bool kinematic);
  void PlayGrunt();

  State state_ = State::Idle;
  // Time spent walking to the current wander spot; a spot not reached in the longest pause is
  // given up (it may sit behind a tree or a wall).
  float walkingToSpot_ = 0.0f;
};

}  // namespace game

#include "game/world/npc_enemy_controller.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/npc_controller.h"
#include "game/worldui/context_ui_attacher.h"

namespace game {

namespace {
eng::Vec3 Flat(const eng::Vec3& v) { return eng::Vec3(v.x, 0.0f, v.z); }
float LengthSquared(const eng::Vec3& v) { return glm::dot(v, v); }
}  // namespace

void NPCEnemyController::Awake() {
  HighlightableObject::Awake();
  ForceInit();
}

void NPCEnemyController::ForceInit() {
  if (init) return;
  init = true;
  startDamage = Damage;
  ContextUIAttacher = GetComponent<game::ContextUIAttacher>();
  NPCController = GetComponent<game::NPCController>();
  if (NPCController) NPCController->ForceInit();
  HPController = GetComponent<game::HPController>();
  if (game::HPController* hp = HPController.Get()) {
    hp->ForceInit();
    hp->onDeathDelegate.Add(this, &NPCEnemyController::OnDeath);
    hp->onBeingHit.Add(this, &NPCEnemyController::OnBeingHit);
    hp->onHealFull.Add(this, &NPCEnemyController::OnHealFull);
  }
  startPos = transform()->position();
  idlePos = Flat(startPos);
}

void NPCEnemyController::Start() { SelectIdlePos(); }

void NPCEnemyController::SetKinematic(bool kinematic) {
  if (!NPCController) return;
  if (eng::Rigidbody* body = NPCController->GetRigidbody(); body && body->isKinematic() != kinematic)
    body->SetIsKinematic(kinematic);
}

void NPCEnemyController::SetState(State state) {
  if (state == state_ || !IsAlive()) return;
  state_ = state;
  SetKinematic(false);
  if (state == State::Attack && NPCController)
    if (eng::Animator* animator = NPCController->Animator.Get(); animator && !AttackTrigger.empty())
      animator->ResetTrigger(AttackTrigger);
  if (state == State::Idle) SelectIdlePos();
}

void NPCEnemyController::AttackTarget(eng::GameObject* source) {
  if (!source) return;
  eng::Vec3 offset(0.0f);
  if (NPCController)
    if (eng::Collider* collider = NPCController->GetCollider()) offset = collider->bounds().size() * 0.5f;
  SetTargetAndState(source->GetComponent<game::HPController>(), offset, State::Attack);
}

void NPCEnemyController::FleeFromTarget(eng::GameObject* source, const eng::Vec3& flee) {
  if (!source) return;
  fleeVector = flee;
  SetTargetAndState(source->GetComponent<game::HPController>(), eng::Vec3(0.0f), State::Flee);
}

void NPCEnemyController::SetTargetAndState(game::HPController* hp, const eng::Vec3& offset, State state) {
  if (!hp || hp->GetCurrentHP() < 1) return;
  const std::string& ownTag = HPController ? HPController->TeamTag : std::string();
  if (hp->TeamTag == ownTag) return;
  if (IsLockedToAttackingHP()) return;
  TargetHPController = hp;
  contactOffset = offset;
  if (NPCController) NPCController->SetMovementDir(hp->transform()->position() + offset - transform()->position(), false);
  SetState(state);
}

bool NPCEnemyController::IsLockedToAttackingHP() const {
  const game::HPController* target = TargetHPController.Get();
  if (!target || !target->gameObject()->activeInHierarchy() || target->GetCurrentHP() < 1) return false;
  const eng::Vec3 d = Flat(target->transform()->position() + contactOffset - transform()->position());
  return LengthSquared(d) < LengthSquared(contactOffset);
}

bool NPCEnemyController::IsTargetHPInvalid() const {
  const game::HPController* target = TargetHPController.Get();
  if (!target || !target->gameObject()->activeInHierarchy() || target->GetCurrentHP() < 1) return true;
  if (enableAggro) return glm::length(transform()->position() - aggroCenterPoint) > aggroDistance;
  return false;
}

void NPCEnemyController::SetAggro(const eng::Vec3& center, float distance) {
  aggroCenterPoint = center;
  aggroDistance = distance;
  enableAggro = true;
}

void NPCEnemyController::ScalePower(float scale) {
  if (HPController) HPController->OverrideHPPerc(scale, true);
  if (startDamage == 0) startDamage = Damage;
  Damage = std::max(1, static_cast<int>(static_cast<float>(startDamage) * scale));
  currentAttackDelay = 0.0f;
}

void NPCEnemyController::ResetPosToStart() {
  if (NPCController)
    if (eng::Rigidbody* body = NPCController->GetRigidbody()) body->SetPosition(startPos);
  transform()->SetPosition(startPos);
  SelectIdlePos();
}

void NPCEnemyController::SelectIdlePos() {
  // The point inside the unit sphere normalised in 3D, then flattened: at most 5 units away.
  eng::Vec3 p = eng::Random::insideUnitSphere();
  const float length = glm::length(p);
  p = length > 1e-6f ? p / length : eng::Vec3(1.0f, 0.0f, 0.0f);
  idlePos = Flat(startPos) + kWanderRadius * eng::Vec3(p.x, 0.0f, p.z);
  walkingToSpot_ = 0.0f;
}

void NPCEnemyController::PlayAttackAnim() {
  if (!NPCController || AttackTrigger.empty()) return;
  if (eng::Animator* animator = NPCController->Animator.Get()) animator->SetTrigger(AttackTrigger);
}

void NPCEnemyController::PlayGrunt() {
  if (AttackSFX.empty()) return;
  if (game::AudioController* audio = game::AudioController::Instance()) audio->Play2DAudioClip(AttackSFX, true);
}

void NPCEnemyController::Highlight() { PlayGrunt(); }

void NPCEnemyController::OnBeingHit(game::HPController*, int, eng::GameObject* source) {
  if (AutoTargetOnHit && source) AttackTarget(source);
  if (game::ContextUIAttacher* attacher = ContextUIAttacher.Get(); attacher && !attacher->ContextUIId.empty())
    attacher->AttachContextUI();
}

void NPCEnemyController::OnHealFull(game::HPController*) {
  if (game::ContextUIAttacher* attacher = ContextUIAttacher.Get()) attacher->DeattachContextUI();
}

void NPCEnemyController::OnDeath(game::HPController*, bool) {
  ResetTarget();
  SetState(State::Idle);  // refused while dead: the state waits for the revival
}

void NPCEnemyController::OnDisable() {
  ResetTarget();
  SetState(State::Idle);
}

void NPCEnemyController::OnCollisionEnter(const eng::Collision& collision) { AttackTarget(collision.gameObject()); }

bool NPCEnemyController::StopMovement() const {
  if (!IsAlive()) return true;
  if (HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  if (LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return true;
  return SceneCache::Instance().IsAnyPanelOpen();
}

void NPCEnemyController::Update() {
  if (!NPCController) return;
  if (StopMovement()) {
    NPCController->Stop(false);
    return;
  }
  switch (state_) {
    case State::Idle: UpdateIdleState(); break;
    case State::Attack: UpdateAttackState(); break;
    case State::Flee: UpdateFleeState(); break;
    case State::FindOpponent: break;
  }
}

void NPCEnemyController::UpdateIdleState() {
  const float dt = eng::Time::deltaTime;
  const eng::Vec3 d = Flat(idlePos - transform()->position());
  if (LengthSquared(d) > 1.0f) {
    NPCController->SetMovementDir(d, false);
    walkingToSpot_ += dt;
    if (walkingToSpot_ > IdleThinkTime.y) SelectIdlePos();
    return;
  }
  NPCController->Stop(true);
  currentThinkTime -= dt;
  if (currentThinkTime >= 0.0f) return;
  currentThinkTime = eng::Random::Range(IdleThinkTime.x, IdleThinkTime.y);
  if (Utils::IsVisible(transform()->position())) PlayGrunt();
  SelectIdlePos();
}

void NPCEnemyController::UpdateAttackState() {
  if (IsTargetHPInvalid()) {
    ResetTarget();
    SetState(State::Idle);
    return;
  }
  currentAttackDelay -= eng::Time::deltaTime;  // also while walking: the first blow lands on contact
  game::HPController* target = TargetHPController.Get();
  const eng::Vec3 d = Flat(target->transform()->position() + contactOffset - transform()->position());
  if (LengthSquared(d) > LengthSquared(contactOffset)) {
    SetKinematic(false);
    NPCController->SetMovementDir(d, false);
    return;
  }
  SetKinematic(true);  // in contact it cannot be pushed away
  NPCController->Stop(true);
  if (currentAttackDelay >= 0.0f) return;
  target->Hit(Damage, gameObject());
  PlayAttackAnim();
  currentAttackDelay = AttackDelay;
  if (!Utils::IsVisible(transform()->position())) return;
  if (!AttackVFX.empty())
    if (game::VFXConfig* vfx = game::VFXConfig::Instance()) vfx->Spawn(AttackVFX, transform()->position() + eng::Vec3(0.0f, kEffectRise, 0.0f));
  PlayGrunt();
}

void NPCEnemyController::UpdateFleeState() {
  if (IsTargetHPInvalid()) {
    ResetTarget();
    SetState(State::Idle);
    return;
  }
  const eng::Vec3 up(0.0f, 1.0f, 0.0f);
  const eng::Vec3 at = transform()->position();
  const game::GameConfig* config = game::GameConfig::Instance();
  if (config && config->EnvironmentWallLayer != 0 &&
      eng::Physics::Linecast(at + up, at + 2.0f * NPCController->GetMovementDirection() + up, config->EnvironmentWallLayer))
    fleeVector = -fleeVector;
  SetKinematic(false);
  NPCController->SetMovementDir(fleeVector, false);
}

}  // namespace game

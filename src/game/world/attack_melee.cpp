#include "game/world/attack_melee.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "game/combat/hp_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/vfx_config.h"
#include "game/presentation/anchor_game_object.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/utils.h"
#include "game/world/attack_target.h"
#include "game/world/npc_controller.h"

namespace game {

void PlayerMeleeAttackController::Start() {
  config_ = GameConfig::Instance();
  npc_ = GetComponent<NPCController>();
  health_ = GetComponent<HPController>();
  if (!health_) eng::Log::Error("PlayerMeleeAttackController on '" + gameObject()->name + "' needs an HPController", this);
  inReach_.reserve(16);
  struck_.reserve(16);
}

void PlayerMeleeAttackController::Update() {
  HPController* own = health_.Get();
  if (!own || own->GetCurrentHP() < 1 || SceneCache::Instance().IsAnyPanelOpen()) return;
  if (currentAttackTime > 0.0f) {
    currentAttackTime -= eng::Time::deltaTime;
    return;
  }
  Strike();
}

void PlayerMeleeAttackController::Strike() {
  const uint32_t mask = config_ ? config_->EnemyLayer : 0u;
  if (eng::Physics::OverlapSphere(transform()->position(), MeleeAttackRadius, inReach_, mask) == 0) return;
  // A character with several colliders is struck once.
  struck_.clear();
  for (eng::Collider* collider : inReach_) {
    HPController* target = HealthOf(collider);
    if (!IsValidAttackTarget(health_.Get(), target)) continue;
    if (std::find(struck_.begin(), struck_.end(), target) != struck_.end()) continue;
    struck_.push_back(target);
  }
  for (HPController* target : struck_) {
    target->Hit(MeleeAttackDamage, gameObject());
    onAttack.Invoke(target);
  }
  if (!struck_.empty() && Utils::IsVisible(transform()->position()) && !SceneCache::Instance().IsAnyPanelOpen())
    PlayFeedback();
  struck_.clear();
  // Whenever anything was in reach, struck or not.
  currentAttackTime = MeleeAttackSpeed > 0.0f ? 1.0f / MeleeAttackSpeed : 1.0f;
}

void PlayerMeleeAttackController::PlayFeedback() {
  eng::Transform* pivot = Pivot ? Pivot.Get() : transform();
  const float h = pivot->position().y + kEffectRise;
  if (!AttackVFX.empty())
    if (VFXConfig* vfx = VFXConfig::Instance())
      if (eng::GameObject* effect = vfx->Spawn(AttackVFX, pivot->position() + eng::Vec3(0.0f, h, 0.0f))) {
        effect->transform()->localScale = eng::Vec3(MeleeAttackRadius);
        auto* anchor = effect->GetComponent<AnchorGameObject>();
        if (!anchor) anchor = effect->AddComponent<AnchorGameObject>();  // pooled effects keep theirs
        anchor->AnchorTo(transform(), eng::Vec3(0.0f, h, 0.0f), false, true);
      }
  if (!AttackSFX.empty())
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(AttackSFX, true);
  if (NPCController* npc = npc_.Get())
    if (eng::Animator* animator = npc->Animator.Get(); animator && !AnimationTrigger.empty())
      animator->SetTrigger(AnimationTrigger);
}

}  // namespace game

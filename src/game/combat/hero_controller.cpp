#include "game/combat/hero_controller.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_image.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/unit_controller.h"
#include "game/core/player_data.h"
#include "game/data/game_config.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/object_shake.h"
#include "game/presentation/utils.h"
#include "game/worldui/context_ui_controller.h"
#include "game/worldui/wallet_hud.h"

namespace game {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
const eng::Vec3 kUp{0.0f, 1.0f, 0.0f};

void SpawnEffect(std::string_view id, const eng::Vec3& position) {
  if (id.empty()) return;
  if (VFXConfig* vfx = VFXConfig::Instance()) vfx->Spawn(id, position);
}

}  // namespace

// With a starting HP of 100 and a total HP buff of 0.25 this gives 125. Without a configured start
// it falls back to the health's current maximum, or 0 when there is no health yet.
int HeroController::BuffedMaxHP() const {
  const GameConfig* config = GameConfig::Instance();
  const StatMap* start = config ? config->GetStartingHeroStat(HeroStat::HP) : nullptr;
  if (!start) {
    game::HPController* health = HPController.Get();
    return health ? health->GetCurrentMaxHP() : 0;
  }
  return static_cast<int>(HeroStatController::Instance().GetBuffedBaseValue(HeroStat::HP, start->Value));
}

void HeroController::Init() {
  if (init) return;
  game::HPController* health = GetComponent<game::HPController>();
  if (health) {
    HPController = health;
    const GameConfig* config = GameConfig::Instance();
    if (config && config->GetStartingHeroStat(HeroStat::HP))
      health->OverrideHP(BuffedMaxHP(), true, true);
    else
      eng::Log::Error("HeroController: the game configuration has no starting HP; the hero keeps its template's");
    health->onBeingHit.Add(this, &HeroController::OnHit);
    health->onDeathDelegate.Add(this, &HeroController::OnDeath);
  }
  if (eng::Animator* animator = gameObject()->GetComponentInChildren<eng::Animator>(true)) Animator = animator;
  GlyphShieldController::onShieldHit.Add(this, &HeroController::OnShieldHit);
  if (LevelController* level = LevelController::Instance()) level->onLevelComplete.Add(this, &HeroController::OnLevelComplete);
  HeroStatController::Instance().onStatUpgrade.Add(this, &HeroController::OnStatUpgraded);
  init = true;
  // Every listener above is owner-bound: it ends with this component.
}

void HeroController::OnHit(game::HPController*, int, eng::GameObject*) {
  if (game::ObjectShake* shake = ObjectShake.Get()) shake->Shake();
}

void HeroController::OnShieldHit(UnitController* unitController, int Damage, GlyphConfig*, float) {
  game::HPController* health = HPController.Get();
  if (health && !health->IsDead()) {
    const float lifesteal = HeroStatController::Instance().GetBuff(HeroStat::Lifesteal);
    if (health->GetHPPerc() < 1.0f && lifesteal > 0.0f) {
      // The product is cut to a whole number but heals at least 1: 0.25 of 30 damage heals 7, and
      // 0.25 of 2 damage heals 1 instead of 0. At full health neither the heal nor its effect
      // happens.
      health->Heal(std::max(1, static_cast<int>(lifesteal * static_cast<float>(Damage))));
      SpawnEffect(kHealVFX, transform()->position());
    }
    SpawnProjectile(unitController);
    ForcePlayAttackAnimation();
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(kCastSFX, true);
    SpawnEffect(AttackVFX, transform()->position());
  }
  // Outside the check for a living hero, so a kill is paid in either case.
  PayKill(unitController);
}

// Coins are paid even when the hero has just died: the kill happened. The level controller has
// already counted the kill, so the rate read here is that of the wave that follows.
void HeroController::PayKill(UnitController* unitController) {
  if (!unitController) return;
  game::HPController* unitHealth = unitController->HPController.Get();
  if (!unitHealth || !unitHealth->IsDead()) return;
  LevelController* level = LevelController::Instance();
  if (!level) return;
  const int32_t perKill = level->CurrentWaveData().ScDropAmountPerKill;
  if (perKill <= 0) return;
  PlayerData::EarnSC(killReward_.Pay(perKill, HeroStatController::Instance().GetBuff(HeroStat::Coin)));
  WalletHUD* wallet = WalletHUD::Instance();
  eng::UiImage* icon = wallet ? wallet->Icon.Get() : nullptr;
  if (!icon) return;  // paid; there is just nothing to fly to
  // Under the world-attached panels' back layer where there is one: the coins fly beneath the
  // shields still to be read, and into the wallet from behind.
  eng::Transform* under = wallet->transform();
  if (ContextUIController* context = ContextUIController::Instance())
    if (eng::GameObject* back = context->ParentFirstSiblings.Get()) under = back->transform();
  Utils::BurstIconsFromWorld(kCoinIcon, unitController->transform()->position(), under, icon->transform(), kCoinIcons,
                             kCoinFlightTime, 1.0f, "");
}

void HeroController::SpawnProjectile(UnitController* unitController) {
  if (!Projectile || !*Projectile || !unitController) return;
  // Both ends are fixed at the cast, one unit above the objects' positions; the bolt doesn't
  // follow a unit that moves on.
  const eng::Vec3 from = transform()->position() + kUp;
  const eng::Vec3 to = unitController->transform()->position() + kUp;
  eng::GameObject* bolt = TakeBolt(from);
  // Owned by the bolt: when the bolt removes itself the tween goes with it.
  eng::Ref<eng::GameObject> ref = bolt;
  // The tween callback can outlive this call, so it holds a Ref and copies of the end points
  // rather than pointers into the hero or the unit.
  eng::Tween::Value(bolt, 0.0f, 1.0f, kBoltTime).setOnUpdate([ref, from, to](float value) {
    eng::GameObject* go = ref.Get();
    if (!go) return;
    const float t = std::clamp(value, 0.0f, 1.0f);
    // Ten full sine waves fit into one flight: at value 0.025 the angle is 90 degrees and the bolt
    // is 0.5 above its line. At 0 and 1 the offset is practically zero, so it starts and ends on
    // the line.
    const float wiggle = kBoltWiggle * std::sin(value * kBoltWaves * 360.0f * kDegToRad);
    go->transform()->SetPosition(from + t * (to - from) + eng::Vec3(0.0f, wiggle, 0.0f));
  });
}

// Reuses the first bolt that has switched itself off and builds a new one only when none is free,
// so the list grows with the number of bolts in flight at once. Expects Projectile to be set,
// which SpawnProjectile checks.
eng::GameObject* HeroController::TakeBolt(const eng::Vec3& position) {
  for (const eng::Ref<eng::GameObject>& ref : bolts_) {
    eng::GameObject* bolt = ref.Get();
    if (!bolt || bolt->activeSelf() || bolt->IsMarkedForDestroy()) continue;
    // Moved while still inactive, so it doesn't appear for a moment where its last flight ended.
    bolt->transform()->SetPosition(position);
    bolt->SetActive(true);
    return bolt;
  }
  eng::GameObject* bolt = eng::Instantiate(*Projectile, position, eng::QuatIdentity());
  bolts_.emplace_back(bolt);
  return bolt;
}

void HeroController::OnDeath(game::HPController*, bool fromDestroy) {
  // No death animation when the report comes from the object being destroyed.
  if (fromDestroy) return;
  if (eng::Animator* animator = Animator.Get()) animator->SetTrigger("Death");
}

void HeroController::ForcePlayTickAnimation() {
  if (eng::Animator* animator = Animator.Get()) animator->SetTrigger("Tick");
}

void HeroController::ForcePlayAttackAnimation() {
  if (eng::Animator* animator = Animator.Get()) animator->SetTrigger("Attack");
}

void HeroController::OnStatUpgraded(HeroStat playerStat) {
  if (playerStat != HeroStat::HP) return;
  game::HPController* health = HPController.Get();
  if (!health) return;
  // Must be read before OverrideHP replaces it: the hero is healed by the gain, so a maximum going
  // from 100 to 125 heals 25.
  const int oldMax = health->GetCurrentMaxHP();
  const int newMax = BuffedMaxHP();
  health->OverrideHP(newMax, false, true);
  health->Heal(newMax - oldMax);
  SpawnEffect(kHealVFX, transform()->position());
}

void HeroController::OnLevelComplete() {
  ForcePlayTickAnimation();
  // Only x returns to 0; height and depth stay as they are.
  eng::Vec3 home = transform()->position();
  home.x = 0.0f;
  eng::Tween::Move(gameObject(), home, kWalkHomeTime);
  if (game::HPController* health = HPController.Get()) health->HealFull();
}

}  // namespace game

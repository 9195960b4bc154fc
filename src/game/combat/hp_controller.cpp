/*
 * Keeps a character's hit points and turns changes to them into events and feedback. Hits, heals,
 * revival and overrides first run ForceInit, so a call that comes before Awake still starts from
 * HP. A hit subtracts its damage, shows feedback and either reports a survivor or hands over to
 * Die. Die leaves the points at zero, the state IsDead tests, so later hits and heals are turned
 * away until HealFull or Revive. Update regenerates after a quiet spell.
 */
#include "game/combat/hp_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/scene_cache.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/presentation/utils.h"
#include "game/worldui/floating_texts.h"

namespace game {

namespace {

const eng::Vec3 kUp{0.0f, 1.0f, 0.0f};

void SpawnEffect(const std::string& id, const eng::Vec3& position) {
  if (id.empty()) return;
  if (VFXConfig* vfx = VFXConfig::Instance()) vfx->Spawn(id, position);
}

void PlaySound(const std::string& id) {
  if (id.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, true);
}

}  // namespace

// The flag keeps a later Awake from undoing a hit or override that arrived before it.
void HPController::ForceInit() {
  if (init) return;
  init = true;
  currentHP = HP;
  currentMaxHP = HP;
}

float HPController::GetHPPerc() const {
  if (currentMaxHP == 0) return 0.0f;
  // Both casts are needed: whole-number division would turn 30 of 40 into 0 instead of 0.75.
  return static_cast<float>(currentHP) / static_cast<float>(currentMaxHP);
}

void HPController::Hit(int Damage, eng::GameObject* source, bool perfect) {
  ForceInit();
  // Also turns away a hit dealt by a death listener, so one death raises its events once.
  if (IsDead()) return;
  currentHP -= Damage;
  timeToRegenerate = kRegenerateDelay;

  const bool visible = Utils::IsVisible(transform()->position());
  PlayHitFeedback(Damage, visible, perfect);

  // With 5 points left, a hit of 4 flashes and raises onBeingHit; a hit of 5 goes to Die instead.
  if (currentHP > 0) {
    if (visible && FlashOnHit)
      if (ToonMaterialFlasher* flasher = GetFlashMaterial()) flasher->Flash(0.0f);
    onBeingHit(this, Damage, source);
    return;
  }
  Die(visible);
}

void HPController::PlayHitFeedback(int Damage, bool visible, bool perfect) {
  if (!visible) return;
  const eng::Vec3 position = transform()->position();
  // The damage number shows for every hit; the effect and sound are throttled.
  if (ShowDamageTextOnHit && SceneLinks::WorldCamera()) {
    const std::string& look = perfect && !PerfectDamageTextTemplate.empty() ? PerfectDamageTextTemplate : DamageTextTemplate;
    FloatingTexts::DisplayFloatingText(std::to_string(Damage), position + kUp, look, true);
  }
  const auto now = static_cast<float>(eng::Time::timeSinceLevelLoad);
  // After feedback at 3.0 s, a hit at 3.4 s shows only its number and one at 3.6 s plays again.
  if (now - fxLastTime > kHitFeedbackInterval) {
    fxLastTime = now;
    SpawnEffect(OnHitVFX, position + 2.0f * kUp);
    PlaySound(OnHitSFX);
  }
}

// The death events run before anything is destroyed: listeners may destroy this object or start
// the next level step, and must still find it whole.
void HPController::Die(bool visible) {
  // The body stops colliding before the listeners run; Revive switches the collider back on.
  if (eng::Collider* collider = GetComponent<eng::Collider>()) collider->SetEnabled(false);
  // A hit larger than the remaining points leaves them negative (5 - 12 = -7), so listeners would
  // otherwise read -7.
  currentHP = 0;
  OnDeath();
  onDeathDelegate(this, false);
  if (!DestroyIfDead)
    if (ToonMaterialFlasher* flasher = materialFlasher.Get()) flasher->ResetFlash();
  if (visible && !SceneCache::Instance().IsAnyPanelOpen()) {
    SpawnEffect(OnDeathVFX, transform()->position() + 2.0f * kUp);
    PlaySound(OnDeathSFX);
  }
  // The death tint is only for a body that stays in the scene.
  if (DestroyIfDead) {
    eng::Destroy(gameObject());
  } else if (FlashOnHit) {
    if (ToonMaterialFlasher* flasher = GetFlashMaterial()) flasher->SetColor(SetColorOnDeath);
  }
}

void HPController::Heal(int Amount) {
  ForceInit();
  if (IsDead()) return;
  currentHP = std::min(currentHP + Amount, currentMaxHP);
}

void HPController::HealFull() {
  ForceInit();
  if (IsDead()) {
    Revive();
  } else {
    if (ToonMaterialFlasher* flasher = materialFlasher.Get()) flasher->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
    currentHP = currentMaxHP;
  }
  onHealFull(this);
}

void HPController::Revive() {
  ForceInit();
  if (!IsDead()) return;
  // Filled before the events, so revive listeners already find the character alive.
  currentHP = currentMaxHP;
  if (eng::Collider* collider = GetComponent<eng::Collider>()) collider->SetEnabled(true);
  OnRevive();
  onReviveDelegate(this);
  const eng::Vec3 euler = transform()->localEulerAngles();
  // Clears the local rotation about x and z and keeps the heading about y.
  transform()->SetLocalEulerAngles(eng::Vec3(0.0f, euler.y, 0.0f));
  if (ToonMaterialFlasher* flasher = materialFlasher.Get()) flasher->SetColor(eng::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void HPController::OverrideHP(int newHP, bool overrideCurrent, bool overrideBaseline) {
  ForceInit();
  // Must come before the maximum changes, since full health is judged against the old one. At 80
  // of 100, a new value of 150 gives 80 of 150 and 50 gives 50 of 50; at 100 of 100, 150 gives 150
  // of 150.
  if (overrideCurrent || newHP < currentHP || currentHP == currentMaxHP) currentHP = newHP;
  currentMaxHP = newHP;
  if (overrideBaseline) HP = newHP;
}

void HPController::OverrideHPPerc(float percentage, bool overrideCurrent) {
  ForceInit();
  // An HP of 25 at 0.5 gives 12.5, cut to 12.
  const auto scaled = static_cast<int>(std::trunc(static_cast<float>(HP) * percentage));
  OverrideHP(scaled, overrideCurrent, false);
}

ToonMaterialFlasher* HPController::GetFlashMaterial() {
  if (ToonMaterialFlasher* flasher = materialFlasher.Get()) return flasher;
  ToonMaterialFlasher* flasher = GetComponent<ToonMaterialFlasher>();
  if (!flasher) {
    flasher = gameObject()->AddComponent<ToonMaterialFlasher>();
    flasher->AutoDestroyWhenFinished = false;
  }
  materialFlasher = flasher;
  return flasher;
}

void HPController::Update() {
  if (!RegenerateHP || GetHPPerc() >= 1.0f) return;
  const float dt = eng::Time::deltaTime;
  timeToRegenerate -= dt;
  if (timeToRegenerate >= 0.0f || IsDead()) return;
  // At a maximum of 100 and a frame of 0.02 s the share is 0.6, which truncates to 0; the minimum
  // of 1 keeps such a character regenerating.
  const int gain = std::max(1, static_cast<int>(dt * static_cast<float>(currentMaxHP) * kRegeneratePerSecond));
  currentHP = std::min(currentHP + gain, currentMaxHP);
}

void HPController::OnDestroy() {
  // A scene unload is not a death; a living character removed during play is.
  if (!init || IsDead()) return;
  const eng::Scene* scene = gameObject()->scene();
  if (!scene || !scene->isLoaded) return;
  // The events go out with fromDestroy true, which LevelController uses to tell a removal from a
  // kill.
  OnDeath();
  onDeathDelegate(this, true);
}

}  // namespace game

// HPController: the health of every character, hero, enemy units and base-world actors alike.
// It keeps whole hit points, takes hits, heals, dies and revives, and gives the feedback that
// goes with them: a floating damage number, a throttled hit effect and sound, a white flash,
// the death effect and sound and a death tint. Owners react through its events; it knows
// nothing of who carries it.
//
//   hp->onDeathDelegate.Add(this, &LevelController::OnEnemyDeath);
//   hp->Hit(12, nullptr);
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace eng {
class GameObject;
}

namespace game {

class ToonMaterialFlasher;

class HPController : public eng::Component {
 public:
  // Regeneration starts this long after the last hit.
  static constexpr float kRegenerateDelay = 10.0f;
  // Share of the maximum regained per second once regenerating.
  static constexpr float kRegeneratePerSecond = 0.3f;
  // Hit effects and sounds play at most once per this many seconds per character.
  static constexpr float kHitFeedbackInterval = 0.5f;
  static constexpr const char* kFloatingTextTemplate = "floating_text";

  using OnDeathDelegate = eng::Event<HPController*, bool>;
  using OnReviveDelegate = eng::Event<HPController*>;
  using OnBeingHit = eng::Event<HPController*, int, eng::GameObject*>;
  using OnHealFull = eng::Event<HPController*>;

  // ---- designer values ----
  int HP = 0;  // baseline maximum; OverrideHPPerc scales from it
  std::string TeamTag;
  bool DestroyIfDead = false;
  bool RegenerateHP = false;
  std::string OnDeathVFX;
  std::string OnHitVFX;
  std::string OnDeathSFX;
  std::string OnHitSFX;
  bool ShowDamageTextOnHit = false;
  // The context panels of the damage numbers: of a plain hit, and of a perfect one (empty: the
  // plain one).
  std::string DamageTextTemplate = kFloatingTextTemplate;
  std::string PerfectDamageTextTemplate;
  eng::Event<> OnDeath;
  eng::Event<> OnRevive;
  std::string DeathAnimationTrigger = "Death";
  std::string ReviveAnimationTrigger = "Revive";
  bool FlashOnHit = false;
  eng::Color SetColorOnDeath{1.0f, 1.0f, 1.0f, 1.0f};

  // ---- events ----
  // fromDestroy: the object of a living character was destroyed during play (not by a hit, not
  // by a scene unload).
  OnDeathDelegate onDeathDelegate;
  OnReviveDelegate onReviveDelegate;
  // Only for hits the character survives; source is the object that dealt it, or null.
  OnBeingHit onBeingHit;
  OnHealFull onHealFull;

  void Awake() override { ForceInit(); }
  void Update() override;
  void OnDestroy() override;

  // Set-up, idempotent: copies HP into the current and maximum HP on its first call.
  void ForceInit();
  // perfect: dealt by a perfect stroke, so its number shows in the perfect look.
  void Hit(int Damage, eng::GameObject* source, bool perfect = false);
  // Only while alive; never above the maximum.
  void Heal(int Amount);
  // Revives a dead character; otherwise clears the tint and fills up. Then raises onHealFull.
  void HealFull();
  // Only while dead.
  void Revive();
  // overrideCurrent: the current HP takes the new value; otherwise only when it is lower or the
  // character is at full health. overrideBaseline: HP takes it too.
  void OverrideHP(int newHP, bool overrideCurrent, bool overrideBaseline);
  // OverrideHP with HP × percentage (truncated), leaving the baseline alone, so repeated calls
  // scale from the same base.
  void OverrideHPPerc(float percentage, bool overrideCurrent);

  bool IsDead() const { return currentHP <= 0; }
  // 0 for a maximum of 0, so a character that was never given HP does not divide by zero.
  float GetHPPerc() const;
  int GetCurrentHP() const { return currentHP; }
  int GetCurrentMaxHP() const { return currentMaxHP; }
  // The object's toon flasher, added (kept between flashes) on first need.
  ToonMaterialFlasher* GetFlashMaterial();

 private:
  void Die(bool visible);
  void PlayHitFeedback(int Damage, bool visible, bool perfect);

  int currentHP = 0;
  int currentMaxHP = 0;
  bool init = false;
  float fxLastTime = 0.0f;
  float timeToRegenerate = 0.0f;
  eng::Ref<ToonMaterialFlasher> materialFlasher;
};

}  // namespace game

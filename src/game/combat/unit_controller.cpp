#include "game/combat/unit_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/glyph_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/game_pause.h"
#include "game/presentation/object_shake.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

void PlayWoosh() {
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(UnitController::kTickSound, true);
}

}  // namespace

void UnitController::Init() {
  // A second call must not add the hit handler again.
  if (init) return;
  if (game::HPController* health = GetComponent<game::HPController>()) {
    HPController = health;
    health->onBeingHit.Add(this, &UnitController::OnHit);
  }
  if (eng::Animator* animator = gameObject()->GetComponentInChildren<eng::Animator>(true)) Animator = animator;
  init = true;
}

void UnitController::OnDestroy() {
  if (game::HPController* health = HPController.Get()) health->onBeingHit.Remove(this, &UnitController::OnHit);
}

void UnitController::OnHit(game::HPController*, int, eng::GameObject*) {
  if (game::ObjectShake* shake = ObjectShake.Get()) shake->Shake();
}

// The fraction is cut off: damage 3 at a scale of 0.5 gives 1, and damage 1 would give 0 but is
// held at 1. The scaled value replaces the old one, so a second call scales it further.
void UnitController::ScalePower(float powerScale) {
  Damage = std::max(1, static_cast<int>(static_cast<float>(Damage) * powerScale));
  // A unit left with no HP would never die and its wave would never end.
  if (game::HPController* health = HPController.Get()) {
    health->OverrideHPPerc(powerScale, true);
    if (health->GetCurrentMaxHP() < 1) health->OverrideHP(1, true, false);
  }
}

void UnitController::AssignGlyph(GlyphConfig* glyphConfig) { AddGlyphShield(glyphConfig); }

// A null glyph is ignored, but a glyph whose shield cannot be spawned is still recorded in Glyphs,
// and the caller gets null.
GlyphShieldController* UnitController::AddGlyphShield(GlyphConfig* glyphConfig) {
  if (!glyphConfig) return nullptr;
  Glyphs.push_back(glyphConfig);
  eng::Transform* parent = ShieldParent.Get();
  return SpawnShield(glyphConfig->ShieldPrefab, parent ? parent : transform());
}

GlyphShieldController* UnitController::SpawnShield(const std::shared_ptr<const eng::Prefab>& shieldPrefab,
                                                   eng::Transform* parent) {
  if (!shieldPrefab || !*shieldPrefab) return nullptr;
  eng::GameObject* go = eng::Instantiate(*shieldPrefab, parent);
  go->transform()->localPosition = eng::Vec3(0.0f);
  GlyphShieldController* shield = go->GetComponent<GlyphShieldController>();
  // The shield is given the index of its glyph, which is the last one only because AddGlyphShield
  // appends it before spawning.
  if (shield) shield->Assign(this, static_cast<int>(Glyphs.size()) - 1, DisableShieldColor);
  return shield;
}

// The unit must already stand at its final place: that position becomes the target, and the unit
// is then moved kEntranceSteps steps to the side and slides back. With `right` set it comes in
// from +x.
void UnitController::SpawnAnimation(bool right) {
  eng::Transform* t = transform();
  TargetPosition = t->position();
  const float side = right ? 1.0f : -1.0f;
  t->SetPosition(TargetPosition + eng::Vec3(side * kEntranceSteps * MoveStepSize, 0.0f, 0.0f));
  eng::Tween::Move(gameObject(), TargetPosition, kEntranceTime).setEase(eng::Ease::InOutExpo);
  if (eng::Animator* animator = Animator.Get()) animator->SetTrigger(kTickTrigger);
  PlayWoosh();
}

void UnitController::KeepShieldsBelow(float worldTop) {
  eng::Transform* mount = ShieldParent.Get();
  if (!mount) return;
  float highest = -std::numeric_limits<float>::infinity();
  for (const GlyphShieldController* shield : mount->gameObject()->GetComponentsInChildren<GlyphShieldController>(true))
    if (const eng::SpriteRenderer* plate = shield->Shield.Get()) highest = std::max(highest, plate->bounds().max().y);
  if (highest > worldTop) mount->SetPosition(mount->position() - eng::Vec3(0.0f, highest - worldTop, 0.0f));
}

HeroController* UnitController::Hero() { return HeroController::Instance(); }

bool UnitController::CanTick() {
  HeroController* hero = Hero();
  if (!hero) return false;
  game::HPController* health = hero->HPController.Get();
  if (!health || health->IsDead()) return false;
  return !GamePause::IsPaused();
}

// The first tick comes after a full TickTime, not at once.
void UnitController::Start() { currentTickTime = TickTime; }

void UnitController::Update() {
  if (!CanTick()) return;
  currentTickTime -= eng::Time::deltaTime;
  // With 0.01 s left, a frame of 0.016 s brings the timer to -0.006 and the unit ticks. The timer
  // then restarts at the full TickTime, so the overshoot is not carried over.
  if (currentTickTime >= 0.0f) return;
  Tick();
  // Tick may have destroyed the unit, in which case no animation or sound should follow.
  if (IsMarkedForDestroy()) return;
  if (eng::Animator* animator = Animator.Get()) animator->SetTrigger(kTickTrigger);
  currentTickTime = TickTime;
  PlayWoosh();
}

}  // namespace game

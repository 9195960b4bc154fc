/*
 * Turns each tick into one tween: a walking step or, once the next step would fall in range, a
 * lunge. GetMoveToPosition picks the destination, and MoveForward tests that same point to tell
 * the two cases apart, so the choice is made anew from the current positions. When a lunge ends,
 * its completion starts the tween back and calls Strike.
 */
#include "game/combat/melee_unit_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/game_config.h"
#include "game/data/vfx_config.h"

namespace game {

namespace {

// Without a configuration the distance is 0, and since IsInAttackRange compares strictly, no
// position is then in range.
float AttackDistance() {
  const GameConfig* config = GameConfig::Instance();
  return config ? config->HeroTakeDamageDistance : 0.0f;
}

}  // namespace

bool MeleeUnitController::IsInAttackRange(const eng::Vec3& position, float range) {
  HeroController* hero = Hero();
  if (!hero) return false;
  return std::abs(position.x - hero->transform()->position().x) < AttackDistance() * range;
}

eng::Vec3 MeleeUnitController::GetMoveToPosition(bool right) const {
  const eng::Vec3 position = transform()->position();
  const eng::Vec3 step = position + (right ? 1.0f : -1.0f) * MoveStepSize * eng::Vec3(1.0f, 0.0f, 0.0f);
  if (!IsInAttackRange(step, 1.0f)) return step;
  // Hero() cannot be null here, because IsInAttackRange returns false without a hero.
  const eng::Vec3 hero = Hero()->transform()->position();
  const eng::Vec3 away = position - hero;
  const float length = glm::length(away);
  if (length <= 0.00001f) return hero;
  return hero + away / length * (eng::Random::Range(0.75f, 1.0f) * AttackDistance());
}

void MeleeUnitController::MoveForward(bool right) {
  HeroController* hero = Hero();
  if (!hero) return;
  const eng::Vec3 from = transform()->position();
  eng::Vec3 to = GetMoveToPosition(right);
  float time = kStepTime;
  const bool attack = IsInAttackRange(to, 1.0f);
  if (attack) {
    IsInDamageDistance = true;
    // Aim at the spot two units in front of the hero, on the side the units come from.
    const eng::Vec3 dir = right ? eng::Vec3(1.0f, 0.0f, 0.0f) : eng::Vec3(-1.0f, 0.0f, 0.0f);
    // With the hero at x 0, a unit at x 5 moving left and a reach of 2, v is -3, is cut to -2, and
    // the lunge ends at x 3.
    eng::Vec3 v = hero->transform()->position() - from - 2.0f * dir;
    const float reach = AttackDistance();
    if (glm::length(v) > reach) v = glm::normalize(v) * reach;
    to = from + v;
    time = kLungeTime;
  }
  // The tween belongs to this unit: destroyed mid-lunge, it ends without a strike.
  eng::Ref<MeleeUnitController> self = this;
  eng::Tween::Move(gameObject(), to, time)
      .setEase(eng::Ease::InOutExpo)
      .setOnComplete([self, from, to, time, attack] {
        MeleeUnitController* unit = self.Get();
        if (!unit) return;
        if (!attack) {
          // Only a walking step moves TargetPosition; after a lunge the unit returns to where it
          // stood.
          unit->TargetPosition = to;
          return;
        }
        eng::Tween::Move(unit->gameObject(), from, eng::Random::Range(time, 2.0f * time)).setEase(eng::Ease::InOutExpo);
        unit->Strike();
      });
}

void MeleeUnitController::Strike() {
  HeroController* hero = Hero();
  if (!hero) return;
  if (!AttackVFX.empty())
    if (VFXConfig* vfx = VFXConfig::Instance()) vfx->Spawn(AttackVFX, hero->transform()->position() + eng::Vec3(0, 1, 0));
  // A panel may have opened during the lunge, after the tick was allowed; the effect still shows,
  // but the hero takes no damage.
  if (SceneCache::Instance().IsAnyPanelOpen()) return;
  if (game::HPController* health = hero->HPController.Get()) health->Hit(Damage, gameObject());
}

}  // namespace game

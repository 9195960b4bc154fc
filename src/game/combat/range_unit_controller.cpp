/*
 * Each tick spawns a projectile at the pivot, or at the unit itself, and shoots it at the hero's
 * health with this unit's damage and game object. Without a hero the tick spawns nothing.
 */
#include "game/combat/range_unit_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/unit_projectile_controller.h"

namespace game {

void RangeUnitController::Tick() {
  HeroController* hero = Hero();
  if (!hero) return;
  eng::Transform* pivot = ShootPivot.Get();
  const eng::Vec3 start = (pivot ? pivot : transform())->position();
  if (UnitProjectileController* projectile = UnitProjectileController::Spawn(ProjectilePefab, start))
    projectile->Shoot(hero->HPController.Get(), Damage, gameObject());
}

}  // namespace game

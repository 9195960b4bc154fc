// RangeUnitController: stands where it entered and, every tick, shoots an arcing projectile at
// the hero.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/combat/unit_controller.h"

namespace game {

class RangeUnitController : public UnitController {
 public:
  eng::Ref<eng::Transform> ShootPivot;  // where projectiles start; the unit itself when unset
  std::shared_ptr<const eng::Prefab> ProjectilePefab;

  void Tick() override;
};

}  // namespace game

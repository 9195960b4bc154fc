// MeleeUnitController: walks one step towards the hero per tick until its next step would end
// within attack range; from then on it stays where it is and, every tick, lunges at most the
// attack distance towards the hero, strikes, and springs back.
#pragma once

#include <string>

#include "game/combat/unit_controller.h"

namespace game {

class MeleeUnitController : public UnitController {
 public:
  static constexpr float kStepTime = 0.5f;
  static constexpr float kLungeTime = 0.2f;

  // Effect spawned over the hero at each strike; empty for none.
  std::string AttackVFX;
  // Set once the unit first reaches attack range; never reset.
  bool IsInDamageDistance = false;

  void Tick() override { MoveForward(false); }

  // One tick of walking or striking. `right`: the unit moves along +x (units coming from the
  // left); the game's units come from the right and pass false.
  void MoveForward(bool right);
  // The next step, or a point within attack range when the step would end there.
  eng::Vec3 GetMoveToPosition(bool right) const;
  // Only the horizontal distance to the hero counts.
  static bool IsInAttackRange(const eng::Vec3& position, float range);

 private:
  void Strike();
};

}  // namespace game

// BossUnitController: the heavy unit that ends a boss level. It fights as an armored unit (a
// stack of shields that break off front first, each with a piece of armour, as its health drops
// past the next share) and makes itself known: it stomps in from far off the right edge in a few
// heavy strides, the ground shaking under each, and roars once it stands.
//
//   level controller: unit->SpawnAnimation(true);   // the boss's own entrance
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/combat/stacked_shield_units.h"

namespace eng {
class Transform;
}

namespace game {

class ObjectShake;

class BossUnitController : public ArmoredUnitController {
 public:
  static constexpr int kEntranceStrides = 3;
  static constexpr float kStrideTime = 0.42f;
  static constexpr float kStridePause = 0.12f;
  // The entrance starts this many steps off to the side (further than a plain unit's).
  static constexpr float kBossEntranceSteps = 9.0f;
  // The whole entrance, stride by stride.
  static constexpr float EntranceTime() {
    return kEntranceStrides * kStrideTime + (kEntranceStrides - 1) * kStridePause;
  }

  // Raised as a boss starts its entrance (the HUD announces it then, not under the boost
  // choice that comes before the wave).
  using OnEntrance = eng::Event<BossUnitController*>;
  static OnEntrance onEntrance;

  // Designer-set sounds: each stride, and the roar once the boss stands.
  std::string StompSound = "boss_stomp";
  std::string RoarSound = "boss_roar";
  // Designer-set: the highest a boss stands on the field (world y of its feet). Placed on a back
  // lane it would tower over the units behind it and up into the counters at the top.
  float HighestStand = -0.4f;
  // Shaken with each stride and the roar; unset: the main camera's shake, if it has one.
  eng::Ref<game::ObjectShake> GroundShake;

  void SpawnAnimation(bool right) override;
  // True from the entrance's first stride until the roar.
  bool IsEntering() const { return entering_; }

  void Start() override;

 private:
  void Stride(bool last);

  bool entering_ = false;
};

}  // namespace game

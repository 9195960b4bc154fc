// BaseWorldSight: what a player sees of the base world when choosing the next errand, read from
// the game's own state (the live registries and the harvestable registry): which items the open
// orders still miss, where the nearest source of an item stands, which order box takes what the
// avatar carries, which stack box has something in it, which chest waits inside the circle, which
// pack can be fought.
// Read when an errand is chosen (a few times a second at most), never per object per frame.
//
//   BaseWorldSight sight;
//   sight.Look(avatarPosition);
//   if (const auto* order = sight.DeliveryFor(carried)) ...
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/save/string_int_map.h"

namespace eng {
class Button;
}

namespace game {

class BuildingController;
class ChestController;
class EnemyGroupController;
class HarvestableController;
class NPCEnemyController;
class StackBox;

class BaseWorldSight {
 public:
  // An order that accepts deliveries now, with what it still misses.
  struct OpenOrder {
    eng::Ref<BuildingController> building;
    eng::Vec3 box{0.0f};  // where the avatar stands to deliver
    StringIntMap missing;
    int totalMissing = 0;
  };

  // Takes in the world as it stands, seen from the avatar at `from`.
  void Look(const eng::Vec3& from);

  const std::vector<OpenOrder>& Orders() const { return orders_; }
  // What every open order still misses, less what the avatar carries (items at 0 left out).
  const StringIntMap& StillToGather() const { return toGather_; }
  // What the avatar carries of the items an order misses.
  static int Deliverable(const OpenOrder& order, const StringIntMap& carried);

  // A harvestable of `item` inside the circle that can be hit now: the nearest, or with `pick`
  // in [0, 1) one of the three nearest (a player does not always go to the very nearest).
  HarvestableController* Source(const std::string& item, float pick) const;
  // Any harvestable inside the circle, nearest first: for a player with nothing asked of it.
  HarvestableController* AnySource() const;
  // The nearest stack box holding at least `atLeast` units (or full).
  StackBox* BoxToEmpty(int atLeast) const;
  // The nearest unopened chest inside the circle.
  ChestController* ChestToOpen() const;
  // The nearest pack that can be fought now (unlocked, a creature alive inside the circle), and
  // its nearest living creature.
  EnemyGroupController* PackToFight(NPCEnemyController** nearest) const;
  static NPCEnemyController* NearestCreature(const EnemyGroupController& pack, const eng::Vec3& from);
  // Inside the land circle (everywhere when there is none), with `margin` units to spare.
  static bool InCircle(const eng::Vec3& at, float margin);
  // The circle's radius, or a large one without a circle.
  static float CircleRadius();

 private:
  eng::Vec3 from_{0.0f};
  std::vector<OpenOrder> orders_;
  StringIntMap toGather_;
};

}  // namespace game

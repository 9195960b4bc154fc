// EconomyMap: what a base-world scene offers the player's economy, as plain data: where each item
// can be had (harvestables, stack boxes, chests, creature groups), where each building takes its
// orders, the stranded workers, and the land circle's first size. The reachability check plays
// the levels over it; ReadEconomyMap fills it from a scene as its builder made it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class GameObject;
}

namespace game {

struct EconomySource {
  enum class Kind { Harvestable, Box, Chest, GroupReward };
  Kind kind = Kind::Harvestable;
  std::string name;  // the object's name, for messages
  std::string item;
  eng::Vec3 position{0.0f};
  int unlockLevel = 0;    // player level from which it can be had
  bool renewable = true;  // regrows, refills, respawns or returns at the next visit
  int amount = 0;         // a one-off source's units
  int xp = 0;             // experience paid with it (chests)
};

struct EconomyBuilding {
  std::string id;    // its BUILDING_UPGRADE id
  std::string name;  // the object's name
  eng::Vec3 deliveryPosition{0.0f};  // its order box, else the building
  int addedUnlockLevel = 0;
  bool employsWorkers = false;
  int startUnitCount = 0;  // free workers granted over its life
  // Harvestables covering its site: it shows, and takes orders, once they are cleared.
  std::vector<eng::Vec3> coverPositions;
};

struct EconomyStrandedWorker {
  std::string name;
  std::string kind;      // WORKERS id
  int building = -1;     // index in EconomyMap::buildings of the building it joins; -1: none
  eng::Vec3 position{0.0f};
};

struct EconomyMap {
  float diameter = 0.0f;  // the land circle at the first visit
  float maxAddedDiameter = 0.0f;
  bool hasCircle = false;  // without one everything counts as inside
  std::vector<EconomySource> sources;
  std::vector<EconomyBuilding> buildings;
  std::vector<EconomyStrandedWorker> strandedWorkers;
};

// Reads the sources, buildings, stranded workers and circle under `root` (inactive objects too),
// from their designer values: call it on a scene that has been built but has not woken.
EconomyMap ReadEconomyMap(const eng::GameObject& root);

}  // namespace game

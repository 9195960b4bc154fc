// The reachability check of a base-world economy, for `--check-data`. From a fresh save it plays
// the player levels in order as fast as the land allows: whatever lies inside the land circle and
// is unlocked can be had, every order that can be filled is filled at once (paying its experience
// and rewards), experience raises the level and the level grows the circle. Over that play it
// names
//  - an order that opens while one of its items has no source inside the circle (a harvestable,
//    a box that fills itself, a chest or a creature group's reward; one-off sources count with
//    their amounts, as do the rewards of finished building levels), or while its order box, or a
//    harvestable covering its site, lies outside the circle;
//  - a building that never reaches its top level, and why (the level it waits for never comes,
//    or an item never becomes available);
//  - a worker slot that no worker can ever fill (free workers come with upgrades; stranded workers
//    join when the circle reaches them, into a free slot or, with none, the next one that opens);
//  - a table id that has no building in the scene.
// It needs no engine objects: the scene is read once into an EconomyMap.
#pragma once

#include <string>

#include "game/data/data_check.h"
#include "game/economy/economy_map.h"

namespace game {

class DataLoader;

void CheckReachability(DataCheckReport& report, const std::string& scene, const EconomyMap& map, const DataLoader& data);

}  // namespace game

// Check of the buildings a scene places, for `--check-data`: each names a type with rows in
// BUILDING_UPGRADE (otherwise it stays hidden for good) and has a look for its levels, with no
// empty entry among them (a missing look would leave its level showing nothing).
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace eng {
class GameObject;
}

namespace game {

class DataLoader;

// Every BuildingController under `root` (inactive ones too); problems start with `where`.
void CheckBuildingScene(DataCheckReport& report, const std::string& where, const eng::GameObject& root, const DataLoader& data);

}  // namespace game

#include "game/economy/building_check.h"

#include <vector>

#include "engine/core/game_object.h"
#include "game/data/data_loader.h"
#include "game/economy/building_controller.h"

namespace game {

void CheckBuildingScene(DataCheckReport& report, const std::string& where, const eng::GameObject& root, const DataLoader& data) {
  std::vector<BuildingController*> buildings;
  root.GetComponentsInChildren(buildings, true);
  for (const BuildingController* building : buildings) {
    const std::string name = where + ": the building \"" + building->gameObject()->name + "\"";
    if (!data.GetBuildingUpgradeData(building->Id, 0, true))
      report.problems.push_back(name + " is of type \"" + building->Id + "\", which has no rows in BUILDING_UPGRADE");
    if (building->LevelRenders.empty()) report.problems.push_back(name + " has no looks (LevelRenders)");
    for (size_t i = 0; i < building->LevelRenders.size(); ++i)
      if (!building->LevelRenders[i]) report.problems.push_back(name + ": look " + std::to_string(i) + " is missing");
  }
  if (!buildings.empty()) report.checked.push_back(where + ": " + std::to_string(buildings.size()) + " building(s) with their looks");
}

}  // namespace game

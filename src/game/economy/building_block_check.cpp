#include "game/economy/building_block_check.h"

#include <set>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/unique_id.h"
#include "game/economy/building_block_controller.h"
#include "game/world/harvestable_controller.h"

namespace game {

void CheckBuildingBlockScene(DataCheckReport& report, const std::string& sceneName, const eng::GameObject& root) {
  std::set<uint32_t> ids;
  std::vector<BuildingBlockController*> sites;
  root.GetComponentsInChildren(sites, true);
  for (const BuildingBlockController* site : sites) {
    const std::string where = sceneName + ": covered site '" + site->gameObject()->name + "'";
    if (site->Harvestables.empty()) report.problems.push_back(where + ": no harvestable covers it");
    for (const auto& ref : site->Harvestables) {
      const HarvestableController* cover = ref.Get();
      if (!cover) {
        report.problems.push_back(where + ": a missing entry in Harvestables");
        continue;
      }
      const std::string piece = where + ": cover '" + cover->gameObject()->name + "'";
      if (!cover->DestroyIfDepleted) report.problems.push_back(piece + ": needs DestroyIfDepleted, or the site never clears");
      const UniqueID* uid = cover->UniqueID.Get();
      if (!uid || uid->ID() == 0) report.problems.push_back(piece + ": needs a UniqueID, or it comes back at every load");
      else if (!ids.insert(uid->ID()).second) report.problems.push_back(piece + ": its UniqueID is used twice");
    }
  }
  report.checked.push_back(sceneName + ": " + std::to_string(sites.size()) + " covered building sites");
}

}  // namespace game

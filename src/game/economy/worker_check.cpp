#include "game/economy/worker_check.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/prefab_config.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/selection_check.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_controller.h"

namespace game {

namespace {

const PrefabMap* FindEntry(const PrefabConfig& prefabs, const std::string& id) {
  for (const PrefabMap& entry : prefabs.prefabs)
    if (entry.id == id) return &entry;
  return nullptr;
}

void CheckTemplate(DataCheckReport& report, const std::string& where, const PrefabMap& entry) {
  auto problem = [&](const std::string& text) { report.problems.push_back(where + ": " + text); };
  if (entry.prefabs.empty()) problem("no template");
  for (const auto& prefab : entry.prefabs) {
    if (!prefab || !*prefab) {
      problem("a template that is not registered");
      continue;
    }
    eng::GameObject* go = eng::Instantiate(*prefab);
    if (!go) continue;
    if (!go->GetComponent<NPCWorkerController>()) problem("the template has no NPCWorkerController");
    if (!go->GetComponent<NPCController>()) problem("the template has no NPCController");
    const HarvesterController* harvester = go->GetComponent<HarvesterController>();
    if (!harvester) problem("the template has no HarvesterController");
    else {
      if (!harvester->DisableAutoHarvest) problem("a worker's harvester must have DisableAutoHarvest (it hits when told)");
      if (!(harvester->HarvestRadius > 0.0f)) problem("HarvestRadius must be above 0");
    }
    CheckSelectionColliders(report, where, *go);
    eng::DestroyImmediate(go);
  }
}

}  // namespace

void CheckWorkerTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& data) {
  const std::string table = "WORKERS";
  for (const auto& [id, worker] : data.WorkerData) {
    const std::string where = table + ": \"" + id + "\"";
    auto problem = [&](const std::string& text) { report.problems.push_back(where + ": " + text); };
    if (worker.harvestCarry < 1) problem("harvestCarry must be at least 1");
    if (!(worker.movementSpeed > 0.0f)) problem("movementSpeed must be above 0");
    if (!(worker.harvestSpeed > 0.0f)) problem("harvestSpeed must be above 0");
    if (const PrefabMap* entry = FindEntry(prefabs, id))
      CheckTemplate(report, ConfigLibrary::SourceName("PrefabConfig") + ": \"" + id + "\"", *entry);
    else problem("no PrefabConfig entry of that id, so no worker of this kind can be spawned");
  }
  for (const auto& [buildingId, levels] : data.BuildingUpgradeData) {
    for (const BuildingUpgradeData& row : levels) {
      const std::string where =
          "BUILDING_UPGRADE: \"" + buildingId + "\" level " + std::to_string(row.level);
      if (!row.unitPrefab.empty() && !data.GetWorkerData(row.unitPrefab))
        report.problems.push_back(where + ": unitPrefab \"" + row.unitPrefab + "\" is not a WORKERS row");
      if (row.unitCount > 0 && row.unitPrefab.empty())
        report.problems.push_back(where + ": unitCount " + std::to_string(row.unitCount) + " without a unitPrefab");
      if (row.unitCount > 0 && row.harvestId.empty())
        report.problems.push_back(where + ": workers without a harvestId have nothing to harvest");
      // Free workers come with completed upgrades, so slots at level 0 could never be filled.
      if (row.level == 0 && row.unitCount > 0)
        report.problems.push_back(where + ": unitCount must be 0 at level 0");
    }
  }
  report.checked.push_back(table + ": " + std::to_string(data.WorkerData.size()) + " worker kinds and their templates");
}

}  // namespace game

#include "game/world/harvest_check.h"

#include <map>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/unique_id.h"
#include "game/presentation/object_shake.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvestable_regen_controller.h"
#include "game/world/harvester_controller.h"

namespace game {

namespace {

std::string Where(const std::string& id, const eng::Prefab& prefab) {
  return ConfigLibrary::SourceName("PrefabConfig") + ": \"" + id + "\" (template \"" + prefab.id + "\")";
}

void CheckHarvestable(DataCheckReport& report, const std::string& where, const HarvestableController& h,
                      const DataLoader& data) {
  auto problem = [&](const std::string& text) { report.problems.push_back(where + ": " + text); };
  if (!data.GetItemData(h.Id)) problem("Id \"" + h.Id + "\" is not an item of ITEM_DATA");
  if (h.HarvestStacks < 1) problem("HarvestStacks must be at least 1");
  if (h.HitsToHarvest < 1) problem("HitsToHarvest must be at least 1");
  if (!h.ReadyRender || !h.DepletedRender || !h.OutOfCircleRender) problem("needs its ready, depleted and out-of-circle looks");
  if (!h.Collider) problem("needs its Collider");
  if (!h.objectShake) problem("needs an objectShake for its hits");
  if (h.DestroyIfDepleted && !h.UniqueID) problem("DestroyIfDepleted needs a UniqueID to save the depletion under");
  if (const auto* regen = dynamic_cast<const HarvestableRegenController*>(&h); regen && !h.DestroyIfDepleted &&
                                                                              !(regen->RegenTime > 0.0f))
    problem("RegenTime must be above 0");
}

}  // namespace

void CheckHarvestTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& data) {
  std::map<std::string, const PrefabMap*> byId;
  for (const PrefabMap& entry : prefabs.prefabs) byId[entry.id] = &entry;
  int harvestables = 0;
  for (const PrefabMap& entry : prefabs.prefabs) {
    for (const auto& prefab : entry.prefabs) {
      if (!prefab || !*prefab) continue;
      eng::GameObject* go = eng::Instantiate(*prefab);
      if (!go) continue;
      const std::string where = Where(entry.id, *prefab);
      if (const auto* h = go->GetComponent<HarvestableController>()) {
        ++harvestables;
        CheckHarvestable(report, where, *h, data);
      }
      if (const auto* harvester = go->GetComponent<HarvesterController>(); harvester && !(harvester->HarvestSpeed > 0.0f))
        report.problems.push_back(where + ": HarvestSpeed must be above 0 (it would never tick)");
      eng::DestroyImmediate(go);
    }
  }
  for (const auto& [itemId, item] : data.ItemData) {
    const std::string where = "ITEM_DATA: item \"" + itemId + "\"";
    auto produce = byId.find(item.producePrefab);
    if (produce == byId.end() || produce->second->prefabs.empty()) {
      report.problems.push_back(where + ": producePrefab \"" + item.producePrefab + "\" is not in PrefabConfig");
    } else {
      for (const auto& prefab : produce->second->prefabs) {
        if (!prefab || !*prefab) continue;
        eng::GameObject* go = eng::Instantiate(*prefab);
        const auto* p = go ? go->GetComponent<HarvestableProduceController>() : nullptr;
        if (!p) report.problems.push_back(where + ": template \"" + prefab->id + "\" carries no HarvestableProduceController");
        else if (!(p->CollectionDelay > 0.0f))
          report.problems.push_back(where + ": template \"" + prefab->id + "\" needs a CollectionDelay above 0 (it would never home)");
        if (go) eng::DestroyImmediate(go);
      }
    }
    if (!byId.count(item.harvestPrefab))
      report.problems.push_back(where + ": harvestPrefab \"" + item.harvestPrefab + "\" is not in PrefabConfig");
  }
  report.checked.push_back(ConfigLibrary::SourceName("PrefabConfig") + ": " + std::to_string(harvestables) +
                           " harvestable templates for " + std::to_string(data.ItemData.size()) + " items");
}

void CheckHarvestConfig(DataCheckReport& report, const GameConfig& config) {
  const std::string where = ConfigLibrary::SourceName("GameConfig");
  if (config.HarvestableLayer == 0) report.problems.push_back(where + ": HarvestableLayer is empty (nothing can be harvested)");
  if (!(config.CollectOfflineResourceEverySec > 0.0f))
    report.problems.push_back(where + ": CollectOfflineResourceEverySec must be above 0");
}

void CheckHarvestScene(DataCheckReport& report, const std::string& sceneName) {
  const auto harvestables = eng::FindObjectsOfType<HarvestableController>(true);
  int regrowing = 0;
  std::set<uint32_t> ids;
  for (const HarvestableController* h : harvestables) {
    if (dynamic_cast<const HarvestableRegenController*>(h)) ++regrowing;
    const UniqueID* uid = h->UniqueID.Get();
    if (!uid || uid->ID() == 0) continue;
    if (!ids.insert(uid->ID()).second)
      report.problems.push_back(sceneName + ": two harvestables share the UniqueID " + std::to_string(uid->ID()));
  }
  if (regrowing > 0 && !eng::FindObjectOfType<HarvestableRegenUpdateController>(true))
    report.problems.push_back(sceneName + ": regrowing harvestables but no HarvestableRegenUpdateController");
  report.checked.push_back(sceneName + ": " + std::to_string(harvestables.size()) + " harvestables");
}

}  // namespace game

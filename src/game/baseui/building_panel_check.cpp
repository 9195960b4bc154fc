#include "game/baseui/building_panel_check.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/baseui/building_info_context_ui.h"
#include "game/baseui/building_info_harvest_context_ui.h"
#include "game/baseui/item_component.h"
#include "game/baseui/order_component.h"
#include "game/baseui/worker_slot_controller.h"
#include "game/data/config_library.h"
#include "game/data/context_ui_config.h"
#include "game/data/game_config.h"
#include "game/economy/order_box.h"
#include "game/worldui/context_ui_attacher.h"

namespace game {

namespace {

template <class T>
bool TemplateHas(const std::shared_ptr<const eng::Prefab>& prefab) {
  if (!prefab || !*prefab) return false;
  eng::GameObject* go = eng::Instantiate(*prefab);
  const bool has = go && go->GetComponent<T>();
  if (go) eng::DestroyImmediate(go);
  return has;
}

const ContextUIMap* Find(const ContextUIConfig& panels, const std::string& id) {
  for (const auto& entry : panels.map)
    if (entry && entry->id == id) return entry.get();
  return nullptr;
}

void CheckPanelTemplate(DataCheckReport& report, const ContextUIMap& entry, const BuildingInfoContextUI& panel) {
  const std::string where = ConfigLibrary::SourceName("ContextUIConfig") + ": \"" + entry.id + "\"";
  auto problem = [&](const std::string& text) { report.problems.push_back(where + ": " + text); };
  if (!panel.Container) problem("the building panel has no Container");
  if (!panel.OrderComponentParent) problem("the building panel has no OrderComponentParent");
  if (!TemplateHas<OrderComponent>(panel.OrderComponentPrefab)) problem("OrderComponentPrefab makes no OrderComponent");
  if (!TemplateHas<ItemComponent>(panel.ItemComponentPrefab)) problem("ItemComponentPrefab makes no ItemComponent");
  if (!panel.ConstructionCompleteButton) problem("the building panel has no ConstructionCompleteButton");
  if (const auto* harvest = dynamic_cast<const BuildingInfoHarvestContextUI*>(&panel)) {
    if (!harvest->WorkerSlotContainer) problem("the harvesting panel has no WorkerSlotContainer");
    if (!TemplateHas<WorkerSlotController>(harvest->WorkerSlotControllerPrefab))
      problem("WorkerSlotControllerPrefab makes no WorkerSlotController");
  }
}

}  // namespace

void CheckBuildingPanels(DataCheckReport& report, const GameConfig& config, const ContextUIConfig& panels) {
  if (!(config.OrderContextUIProxDistanceSqr > 0.0f))
    report.problems.push_back(ConfigLibrary::SourceName("GameConfig") +
                              ", key \"OrderContextUIProxDistanceSqr\": must be above 0, or no building panel ever opens "
                              "(and no upgrade can be completed)");
  int checked = 0;
  for (const auto& entry : panels.map) {
    if (!entry || !entry->ContextUi || !*entry->ContextUi) continue;
    eng::GameObject* go = eng::Instantiate(*entry->ContextUi);
    if (!go) continue;
    if (const auto* panel = go->GetComponent<BuildingInfoContextUI>()) {
      ++checked;
      CheckPanelTemplate(report, *entry, *panel);
    }
    eng::DestroyImmediate(go);
  }
  report.checked.push_back(ConfigLibrary::SourceName("ContextUIConfig") + ": " + std::to_string(checked) +
                           " building panel templates");
}

void CheckBuildingPanelScene(DataCheckReport& report, const std::string& sceneName, const GameConfig& config,
                             const ContextUIConfig& panels) {
  const auto boxes = eng::FindObjectsOfType<OrderBox>(true);
  for (const OrderBox* box : boxes) {
    const std::string where = sceneName + ": order box '" + box->gameObject()->name + "'";
    const ContextUIAttacher* attacher = box->GetComponent<ContextUIAttacher>();
    if (!attacher || attacher->ContextUIId.empty()) {
      report.problems.push_back(where + ": no ContextUIAttacher with a panel id (its building would have no panel)");
      continue;
    }
    const ContextUIMap* entry = Find(panels, attacher->ContextUIId);
    if (!entry || !TemplateHas<BuildingInfoContextUI>(entry->ContextUi)) {
      report.problems.push_back(where + ": the panel \"" + attacher->ContextUIId + "\" is not a building panel of " +
                                ConfigLibrary::SourceName("ContextUIConfig"));
      continue;
    }
    // The farthest ground corner of the box's trigger from the point the panel measures from.
    const eng::GameObject* pivot = attacher->Pivot ? attacher->Pivot.Get() : box->gameObject();
    const eng::Vec3 p = pivot->transform()->position();
    float farthest = 0.0f;
    std::vector<eng::BoxCollider*> triggers;
    box->gameObject()->GetComponents(triggers);
    for (const eng::BoxCollider* trigger : triggers) {
      if (!trigger->isTrigger) continue;
      for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
          const eng::Vec3 corner =
              box->transform()->TransformPoint(trigger->center + eng::Vec3(sx * trigger->size.x, 0.0f, sz * trigger->size.z));
          const float dx = corner.x - p.x, dz = corner.z - p.z;
          farthest = std::max(farthest, dx * dx + dz * dz);
        }
    }
    if (farthest >= config.OrderContextUIProxDistanceSqr)
      report.problems.push_back(where + ": OrderContextUIProxDistanceSqr " + std::to_string(config.OrderContextUIProxDistanceSqr) +
                                " does not reach the corners of its trigger (" + std::to_string(farthest) +
                                "): the panel would close while the avatar delivers");
  }
  report.checked.push_back(sceneName + ": " + std::to_string(boxes.size()) + " order boxes and their panels");
}

}  // namespace game

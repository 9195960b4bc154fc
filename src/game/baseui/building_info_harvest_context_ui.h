// BuildingInfoHarvestContextUI: the information panel of a building that employs workers: the
// order and construction of BuildingInfoContextUI, and a row of its worker slots (up to the first
// slot it opens at a later level, shown locked as a teaser). While no worker works for it, a small
// notice follows the building even with the panel closed. At its top level the panel stays
// available for the slots.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "game/baseui/building_info_context_ui.h"

namespace game {

class HarvestingBuilding;
class WorkerSlotController;

class BuildingInfoHarvestContextUI : public BuildingInfoContextUI {
 public:
  // ---- designer values ----
  eng::Ref<eng::GameObject> WorkerSlotContainer;
  std::shared_ptr<const eng::Prefab> WorkerSlotControllerPrefab;
  eng::Ref<eng::GameObject> IdleNoWorkerAssignedContainer, ExpandedNoWorkerAssignedContainer;

  // ---- run-time ----
  std::vector<eng::Ref<WorkerSlotController>> workerSlotControllers;
  // The building as a harvesting building; null for any other. Read through HarvestBuilding(),
  // which checks the building still lives.
  game::HarvestingBuilding* buildingHarvestController = nullptr;

  void OnDestroy() override;
  void Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) override;
  void Cleanup() override;
  void RefreshUI() override;
  bool IsHidden() const override;
  void UpdateUnlockedContainer() override;
  void SubUpdateContextUI() override;
  bool IsVisible() const override;

  bool ShowWorkerSlots() const;
  void UpdateWorkerSlots();
  game::HarvestingBuilding* HarvestBuilding() const;

 private:
  void Unsubscribe();

  eng::Ref<game::BuildingController> harvestSubscribedTo_;
  bool poolSubscribed_ = false;
};

}  // namespace game

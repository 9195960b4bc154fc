#include "game/baseui/building_info_harvest_context_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/baseui/worker_slot_controller.h"
#include "game/core/unique_id.h"
#include "game/economy/building_controller.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/harvesting_building.h"
#include "game/presentation/centred_row.h"
#include "game/presentation/scene_links.h"

namespace game {

void BuildingInfoHarvestContextUI::OnDestroy() {
  Unsubscribe();
  BuildingInfoContextUI::OnDestroy();
}

HarvestingBuilding* BuildingInfoHarvestContextUI::HarvestBuilding() const {
  return BuildingController ? buildingHarvestController : nullptr;
}

void BuildingInfoHarvestContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject,
                                         const ContextUIMap& entry) {
  Unsubscribe();
  // The base set-up refreshes through this class: it must not see the last building's workers.
  buildingHarvestController = nullptr;
  BuildingInfoContextUI::Setup(attachedObject, pivotObject, entry);
  game::BuildingController* b = BuildingController.Get();
  buildingHarvestController = dynamic_cast<game::HarvestingBuilding*>(b);
  if (buildingHarvestController) {
    buildingHarvestController->WorkerAssignmentChange().Add(this, &BuildingInfoHarvestContextUI::UpdateWorkerSlots);
    harvestSubscribedTo_ = b;
    BuildingsSlotController::Instance().onPopulationPoolChange.Add(this, &BuildingInfoHarvestContextUI::UpdateWorkerSlots);
    poolSubscribed_ = true;
  }
  Show(IdleNoWorkerAssignedContainer.Get(), false);
  UpdateWorkerSlots();
}

void BuildingInfoHarvestContextUI::Cleanup() {
  Unsubscribe();
  buildingHarvestController = nullptr;
  BuildingInfoContextUI::Cleanup();
}

void BuildingInfoHarvestContextUI::Unsubscribe() {
  if (game::BuildingController* b = harvestSubscribedTo_.Get())
    if (auto* harvesting = dynamic_cast<game::HarvestingBuilding*>(b))
      harvesting->WorkerAssignmentChange().Remove(this, &BuildingInfoHarvestContextUI::UpdateWorkerSlots);
  harvestSubscribedTo_ = nullptr;
  if (poolSubscribed_ && BuildingsSlotController::IsCreated())
    BuildingsSlotController::Instance().onPopulationPoolChange.Remove(this, &BuildingInfoHarvestContextUI::UpdateWorkerSlots);
  poolSubscribed_ = false;
}

void BuildingInfoHarvestContextUI::RefreshUI() {
  BuildingInfoContextUI::RefreshUI();
  UpdateWorkerSlots();
}

bool BuildingInfoHarvestContextUI::IsHidden() const {
  const game::BuildingController* b = BuildingController.Get();
  // At the top level the panel stays for the workers, yet still gives way to the camera and the
  // growing circle like every other panel.
  if (b && b->isMaxLevel) return b->IsLockedOrAnimating();
  return BuildingInfoContextUI::IsHidden();
}

bool BuildingInfoHarvestContextUI::ShowWorkerSlots() const {
  const game::BuildingController* b = BuildingController.Get();
  const BuildingUpgradeData* row = b ? b->CurrentBuildingUpgradeData : nullptr;
  return row && row->unitCount > 0 && row->stackMaxSize > 0;
}

void BuildingInfoHarvestContextUI::UpdateUnlockedContainer() {
  BuildingInfoContextUI::UpdateUnlockedContainer();
  const bool order = IsLevelUnlocked() && !IsMaxLevel();
  Show(UnlockedContainer.Get(), order || ShowWorkerSlots());
}

void BuildingInfoHarvestContextUI::SubUpdateContextUI() {
  const HarvestingBuilding* harvesting = HarvestBuilding();
  if (!harvesting) {
    // No notices on a building that employs nobody (nor any left from the last one served).
    Show(IdleNoWorkerAssignedContainer.Get(), false);
    Show(ExpandedNoWorkerAssignedContainer.Get(), false);
    return;
  }
  const bool noWorker = harvesting->ActiveWorkerCount() == 0;
  const bool slots = ShowWorkerSlots();
  const eng::GameObject* container = Container.Get();
  const HighlightLink* highlight = SceneLinks::Highlight();
  const bool animating = highlight && highlight->IsAnimating();
  Show(IdleNoWorkerAssignedContainer.Get(),
       slots && !IsHidden() && !(container && container->activeSelf()) && !animating && noWorker);
  Show(ExpandedNoWorkerAssignedContainer.Get(), slots && noWorker);
}

bool BuildingInfoHarvestContextUI::IsVisible() const {
  const eng::GameObject* idle = IdleNoWorkerAssignedContainer.Get();
  return BuildingInfoContextUI::IsVisible() || (idle && idle->activeSelf());
}

void BuildingInfoHarvestContextUI::UpdateWorkerSlots() {
  const game::BuildingController* b = BuildingController.Get();
  eng::GameObject* container = WorkerSlotContainer.Get();
  size_t used = 0;
  if (HarvestBuilding() && b && b->UniqueID && container && WorkerSlotControllerPrefab) {
    const BuildingSlotDataInstance& record =
        BuildingsSlotController::Instance().GetBuildingSlotData(b->Id, b->UniqueID->ID());
    for (const auto& [index, slot] : record.SlotData) {
      if (used == workerSlotControllers.size() || !workerSlotControllers[used]) {
        eng::GameObject* go = eng::Instantiate(*WorkerSlotControllerPrefab, container->transform());
        WorkerSlotController* made = go ? go->GetComponent<WorkerSlotController>() : nullptr;
        if (!made) {
          if (go) eng::Destroy(go);
          break;
        }
        if (used == workerSlotControllers.size()) workerSlotControllers.emplace_back(made);
        else workerSlotControllers[used] = made;
      }
      WorkerSlotController* element = workerSlotControllers[used].Get();
      Show(element->gameObject(), true);
      element->Init(slot.WorkerInstance, record, slot.unlockLevel, slot.index);
      ++used;
      // One slot of a later level shows, locked, as a teaser; the ones after it do not.
      if (slot.unlockLevel > b->level) break;
    }
  }
  // Elements of a building with more slots, left from an earlier building of a pooled panel.
  for (size_t i = used; i < workerSlotControllers.size(); ++i)
    if (WorkerSlotController* element = workerSlotControllers[i].Get()) Show(element->gameObject(), false);
  if (container)
    if (CentredRow* row = container->GetComponent<CentredRow>()) row->Arrange();
}

}  // namespace game

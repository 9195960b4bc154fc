#include "game/baseui/worker_slot_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/data_loader.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/presentation/utils.h"
#include "game/presentation/yes_no_panel.h"

namespace game {

void WorkerSlotController::Awake() {
  if (eng::Button* button = SelectButton.Get()) button->onClick.Add(this, &WorkerSlotController::OnSelect);
}

void WorkerSlotController::Init(const WorkerRef& workerInstance, const BuildingSlotDataInstance& buildingSlotData,
                                int slotUnlockLevel, int index) {
  WorkerInstance = workerInstance;
  buildingId = buildingSlotData.BuildingId;
  buildingUniqueId = buildingSlotData.UniqueId;
  unlockLevel = slotUnlockLevel;
  slotIndex = index;
  if (WorkerInstance) {
    const WorkerData* data = DataLoader::Instance().GetWorkerData(WorkerInstance->id);
    if (!data) eng::Log::Error("WorkerSlotController: no WORKERS row for the worker kind \"" + WorkerInstance->id + "\"", this);
    if (eng::UiImage* icon = WorkerIcon.Get()) icon->sprite = data ? Utils::GetIcon(data->icon) : nullptr;
  }
  RefreshUI();
}

void WorkerSlotController::Show(eng::GameObject* go, bool active) {
  if (go && go->activeSelf() != active) go->SetActive(active);
}

void WorkerSlotController::RefreshUI() {
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  const bool worker = static_cast<bool>(WorkerInstance);
  const bool purchased = worker || slots.IsSlotPurchased(buildingId, buildingUniqueId, slotIndex);
  const bool reached = BuildingsSlotController::GetBuildingLevel(buildingUniqueId) >= unlockLevel;
  Show(EmptyState.Get(), purchased && reached && !worker);
  Show(WorkerState.Get(), purchased && reached && worker);
  Show(LockedState.Get(), !reached);
  Show(NotPurchasedState.Get(), !purchased && reached);
  if (eng::Text* text = UnlockLevel.Get(); text && !reached) text->text = std::to_string(unlockLevel);
  if (eng::Text* text = PurchasePrice.Get(); text && !purchased && reached) {
    const BuildingSlotDataInstance& record = slots.GetBuildingSlotData(buildingId, buildingUniqueId);
    auto it = record.SlotData.find(slotIndex);
    text->text = std::to_string(it == record.SlotData.end() ? 0 : it->second.cost);
  }
  Show(Notification.Get(), false);
}

void WorkerSlotController::OnSelect() {
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  if (WorkerInstance || slots.IsSlotPurchased(buildingId, buildingUniqueId, slotIndex)) {
    RefreshUI();
    return;
  }
  if (BuildingsSlotController::GetBuildingLevel(buildingUniqueId) < unlockLevel) return;
  if (!slots.CanPuchaseSlot(buildingId, buildingUniqueId, slotIndex)) return;
  YesNoPanel* ask = YesNoPanel::Instance();
  if (!ask) return;
  const DataLoader& data = DataLoader::Instance();
  eng::Ref<WorkerSlotController> self = this;
  ask->Show(data.GetLocalized(kBuyTitleKey), data.GetLocalized(kBuyDescriptionKey),
            [self] {
              WorkerSlotController* slot = self.Get();
              if (!slot) return;
              BuildingsSlotController::Instance().PurchaseSlot(slot->buildingId, slot->buildingUniqueId, slot->slotIndex);
              slot->RefreshUI();
            },
            nullptr);
}

}  // namespace game

// WorkerSlotController: one worker slot in a harvesting building's panel. It shows one of four
// looks: the worker working in it (its kind's icon), an empty slot, a slot the building opens at
// a later level (with that level), or a slot still to be bought (with its price).
//
//   slot->Init(worker, record, slotData.unlockLevel, slotData.index);
//
// Every slot of the shipped tables costs nothing, so no slot is ever bought: a slot counts as
// bought once the building reaches its level, and a tap on it only refreshes it. A priced slot
// would ask first ("UI.Label.BuySlot") and buy it on "yes".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/slot_records.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng

namespace game {

class WorkerSlotController : public eng::Component {
 public:
  static constexpr const char* kBuyTitleKey = "UI.Label.BuySlot";
  static constexpr const char* kBuyDescriptionKey = "UI.Label.BuySlotDescription";

  // ---- designer values ----
  eng::Ref<eng::GameObject> EmptyState, LockedState, WorkerState, NotPurchasedState, Notification;
  eng::Ref<eng::Text> UnlockLevel, PurchasePrice;
  eng::Ref<eng::Button> SelectButton;
  eng::Ref<eng::UiImage> WorkerIcon;

  // ---- set by Init ----
  WorkerRef WorkerInstance;
  std::string buildingId;  // whose slot record this is
  uint32_t buildingUniqueId = 0;
  int slotIndex = 0;
  int unlockLevel = 0;

  void Awake() override;

  void Init(const WorkerRef& workerInstance, const BuildingSlotDataInstance& buildingSlotData, int slotUnlockLevel,
            int index);
  void RefreshUI();
  void OnSelect();

 private:
  static void Show(eng::GameObject* go, bool active);
};

}  // namespace game

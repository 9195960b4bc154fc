#include "game/economy/order_controller.h"

#include <memory>

#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/presentation/scene_links.h"
#include "game/world/player_level.h"

namespace game {

OrderController::OnOrderUpdate& OrderController::onGlobalOrderUpdate() {
  static OnOrderUpdate event;
  return event;
}

std::string OrderController::SaveKey() const {
  const game::UniqueID* uid = UniqueID.Get();
  return kOrderPrefix + std::to_string(uid ? uid->ID() : 0u);
}

void OrderController::Awake() {
  HighlightableObject::Awake();
  if (UniqueID) return;
  UniqueID = GetComponent<game::UniqueID>();
  CachedCurrentOrder = Database::Instance().GetData(SaveKey(), std::make_shared<OrderList>());
}

void OrderController::InitOrder(const OrderList& targetOrder, int unlockLevel, int orderLevel,
                                const std::string& orderName) {
  OrderName = orderName;
  OrderLevel = orderLevel;
  OrderUnlockLevel = unlockLevel;
  CheckIfCorrectOrder(targetOrder, unlockLevel, orderLevel);
}

void OrderController::CheckIfCorrectOrder(const OrderList& targetOrder, int unlockLevel, int orderLevel) {
  const OrderList* saved = CachedCurrentOrder.get();
  bool keep = saved && !saved->empty() && saved->size() == targetOrder.size();
  if (keep && !IsOrderFull()) {
    for (size_t i = 0; i < saved->size() && keep; ++i) keep = (*saved)[i].itemId == targetOrder[i].itemId;
  }
  if (!keep) OverrideOrder(targetOrder, unlockLevel, orderLevel);
}

void OrderController::OverrideOrder(const OrderList& targetOrder, int unlockLevel, int orderLevel) {
  CachedCurrentOrder = std::make_shared<OrderList>(targetOrder);
  OrderLevel = orderLevel;
  OrderUnlockLevel = unlockLevel;
  Database::Instance().SetData(SaveKey(), CachedCurrentOrder, true);
  onOrderOverride.Invoke(this);
}

bool OrderController::AddToOrder(std::string_view itemId, int amount) {
  if (!IsUnlocked() || IsOrderFull()) return false;
  for (Order& entry : *CachedCurrentOrder) {
    if (entry.itemId != itemId || entry.IsFilled()) continue;
    if (!entry.Add(itemId, amount)) return false;
    onOrderUpdate.Invoke(this, &entry);
    onGlobalOrderUpdate().Invoke(this, &entry);
    CheckOrderCompletion();
    return true;
  }
  return false;
}

bool OrderController::IsOrderFull() const {
  if (!CachedCurrentOrder) return false;
  for (const Order& entry : *CachedCurrentOrder)
    if (!entry.IsFilled()) return false;
  return true;
}

bool OrderController::CanInteract() const { return CachedCurrentOrder && IsUnlocked() && !IsHidden(); }

bool OrderController::IsHidden() const {
  if (const HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  const LandCircleLink* circle = SceneLinks::LandCircle();
  return circle && circle->IsAnimating();
}

bool OrderController::IsUnlocked() const { return PlayerLevelXPController::Instance().level() >= OrderUnlockLevel; }

void OrderController::SetHighlightState(bool highlight) {
  IsHighlight = highlight;
  onHighlightStateChange.Invoke(this);
}

void OrderController::ForceCompleteOrder() {
  if (!CachedCurrentOrder) return;
  for (size_t i = 0; i < CachedCurrentOrder->size(); ++i) {
    const Order entry = (*CachedCurrentOrder)[i];
    AddToOrder(entry.itemId, entry.targetAmount);
  }
}

}  // namespace game

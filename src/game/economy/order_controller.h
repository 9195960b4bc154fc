// OrderController: what a building asks for before its next upgrade, and the deliveries into it.
// The order (a list of item entries with target and delivered amounts) is the very list held by
// the save store under "b_order_<uid>", so deliveries are saved with the store's next write. A
// saved order is kept at the next load only while it still matches the building's current row.
// Buildings derive from it and start their upgrade when the order is full.
//
//   building->InitOrder(row.CopyOrders(), row.unlockLevel, row.level, row.name);
//   building->AddToOrder("wood", 4);
#pragma once

#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/economy/order_records.h"
#include "game/world/highlightable_object.h"

namespace game {

class UniqueID;

class OrderController : public HighlightableObject {
 public:
  static constexpr const char* kOrderPrefix = "b_order_";

  using OnOrderUpdate = eng::Event<OrderController*, Order*>;
  using OnOrderEvent = eng::Event<OrderController*>;

  eng::Ref<game::UniqueID> UniqueID;
  OrderListRef CachedCurrentOrder;
  int OrderLevel = 0;
  std::string OrderName;
  int OrderUnlockLevel = 0;
  bool IsHighlight = false;

  // After every accepted delivery to any building.
  static OnOrderUpdate& onGlobalOrderUpdate();
  OnOrderUpdate onOrderUpdate;
  OnOrderEvent onOrderOverride;
  OnOrderEvent onHighlightStateChange;

  void Awake() override;

  virtual void InitOrder(const OrderList& targetOrder, int unlockLevel, int orderLevel, const std::string& orderName);
  void CheckIfCorrectOrder(const OrderList& targetOrder, int unlockLevel, int orderLevel);
  virtual void OverrideOrder(const OrderList& targetOrder, int unlockLevel, int orderLevel);
  // False when locked, full, or no unfilled entry of the item takes it. An item named twice
  // fills its first unfilled entry.
  bool AddToOrder(std::string_view itemId, int amount);
  virtual void CheckOrderCompletion() {}
  virtual bool IsOrderFull() const;
  virtual bool CanInteract() const;
  virtual bool IsHidden() const;
  bool IsUnlocked() const;
  virtual bool IsUnderConstruction() const { return false; }
  void SetHighlightState(bool highlight);
  // Fills every entry; a testing tool.
  void ForceCompleteOrder();

  std::string SaveKey() const;
};

}  // namespace game

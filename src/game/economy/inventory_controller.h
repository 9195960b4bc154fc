// InventoryController: the base world's one global inventory, item id -> count, saved under
// "inventory". The avatar's harvester mirrors it, so what the avatar carries is this map; orders
// take from it, finished upgrades pay into it and the HUD shows it.
//
//   InventoryController::Instance().AddItem("wood", 3);
//   int wood = InventoryController::Instance().GetAmount("wood");
//
// Every change sets the whole map in the save store (in memory; the store writes it out at its
// next save moment). An emptied entry stays in the map with 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/core/save/string_int_map.h"
#include "game/core/singleton.h"
#include "game/world/global_inventory.h"

namespace game {

class InventoryController : public Singleton<InventoryController>, public GlobalInventory {
 public:
  static constexpr const char* DB_KEY = "inventory";

  // Raised after every addition and after every removal (with the amount actually taken).
  eng::Event<const std::string&, int> onItemAdded;
  eng::Event<const std::string&, int> onItemRemoved;

  // Loads the saved map.
  void Initialize() override;

  // Adds `amount` (of any sign) to the entry, creating it when absent.
  void AddItem(const std::string& id, int amount) override;
  // Takes min(amount, held); 0 and no event when the id has no entry.
  int RemoveItems(const std::string& id, int amount) override;
  int GetAmount(const std::string& id) const override;
  bool HasAmount(const std::string& id, int amount) const override { return GetAmount(id) >= amount; }
  // Empties the inventory without raising an event.
  void Clear() override;
  // A new, independent map with the same pairs.
  StringIntMap Copy() const { return *items; }
  const StringIntMap& Items() const override { return *items; }
  void Save();

 private:
  std::shared_ptr<StringIntMap> items = std::make_shared<StringIntMap>();
};

}  // namespace game

#include "game/economy/inventory_controller.h"

#include <algorithm>

#include "game/core/database.h"

namespace game {

namespace {
const std::string& Key() {
  static const std::string key = InventoryController::DB_KEY;
  return key;
}
}  // namespace

void InventoryController::Initialize() {
  auto saved = Database::Instance().GetData(Key(), std::shared_ptr<StringIntMap>());
  // Our own copy: the store's value is replaced by ours at the first change.
  if (saved) *items = *saved;
}

void InventoryController::AddItem(const std::string& id, int amount) {
  (*items)[id] += amount;
  Save();
  onItemAdded.Invoke(id, amount);
}

int InventoryController::RemoveItems(const std::string& id, int amount) {
  int32_t* held = items->Find(id);
  if (!held) return 0;
  const int removed = std::max(0, std::min(amount, *held));
  *held -= removed;
  onItemRemoved.Invoke(id, removed);
  Save();
  return removed;
}

int InventoryController::GetAmount(const std::string& id) const {
  if (id.empty()) return 0;
  return items->Get(id, 0);
}

void InventoryController::Clear() {
  items->clear();
  Save();
}

void InventoryController::Save() { Database::Instance().SetData(Key(), items, true); }

}  // namespace game

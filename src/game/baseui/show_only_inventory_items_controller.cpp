#include "game/baseui/show_only_inventory_items_controller.h"

#include <unordered_set>

#include "game/baseui/inventory_hud.h"

namespace game {

void ShowOnlyInventoryItemsController::Start() {
  if (ShowOnlyItems.empty()) return;
  if (InventoryHUD* hud = InventoryHUD::Instance()) {
    hud->ShowOnly(std::unordered_set<std::string>(ShowOnlyItems.begin(), ShowOnlyItems.end()));
  }
}

}  // namespace game

#include "game/presentation/hud_links.h"

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game::HudLinks {

namespace {

eng::Ref<eng::Transform> g_levelIcon;
eng::Ref<eng::Component> g_inventoryOwner;
InventoryIconLink* g_inventory = nullptr;

}  // namespace

void SetLevelIcon(eng::Transform* icon) { g_levelIcon = icon; }
eng::Transform* LevelIcon() { return g_levelIcon.Get(); }

void SetInventory(eng::Component* owner, InventoryIconLink* link) {
  g_inventoryOwner = link ? owner : nullptr;
  g_inventory = g_inventoryOwner ? link : nullptr;
}

InventoryIconLink* Inventory() { return g_inventoryOwner ? g_inventory : nullptr; }

}  // namespace game::HudLinks

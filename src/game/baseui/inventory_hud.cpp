#include "game/baseui/inventory_hud.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/baseui/inventory_item_component.h"
#include "game/data/data_loader.h"
#include "game/economy/inventory_controller.h"

namespace game {

void InventoryHUD::AwakeSingleton() {
  BuildItems();
  InventoryController& inventory = InventoryController::Instance();
  inventory.onItemAdded.Add(this, &InventoryHUD::OnItemUpdated);
  inventory.onItemRemoved.Add(this, &InventoryHUD::OnItemUpdated);
  subscribed_ = true;
  HudLinks::SetInventory(this, this);
}

eng::Transform* InventoryHUD::ItemIconTarget(std::string_view itemId) const {
  const auto it = itemComponents_.find(std::string(itemId));
  if (it != itemComponents_.end())
    if (InventoryItemComponent* counter = it->second.Get(); counter && counter->gameObject()->activeInHierarchy())
      return counter->transform();
  return transform();
}

eng::Transform* InventoryHUD::IconParent() const { return transform()->parent(); }

void InventoryHUD::OnDestroy() {
  if (HudLinks::Inventory() == this) HudLinks::SetInventory(nullptr, nullptr);
  if (!subscribed_) return;
  InventoryController& inventory = InventoryController::Instance();
  inventory.onItemAdded.Remove(this, &InventoryHUD::OnItemUpdated);
  inventory.onItemRemoved.Remove(this, &InventoryHUD::OnItemUpdated);
  subscribed_ = false;
}

void InventoryHUD::BuildItems() {
  eng::Transform* parent = ParentContainer.Get();
  if (!parent || !InventoryItemComponentPrefab || !*InventoryItemComponentPrefab) return;
  for (const auto& [id, row] : DataLoader::Instance().ItemData) {
    if (!row.showOnHUD || itemComponents_.count(id)) continue;
    eng::GameObject* go = eng::Instantiate(*InventoryItemComponentPrefab, parent);
    auto* counter = go ? go->GetComponent<InventoryItemComponent>() : nullptr;
    if (!counter) continue;
    counter->Init(row);
    itemComponents_.emplace(id, counter);
    ordered_.emplace_back(counter);
  }
  Layout();
}

void InventoryHUD::OnItemUpdated(const std::string& id, int /*amount*/) { RefreshSpecific(id); }

void InventoryHUD::RefreshSpecific(const std::string& id) {
  InventoryItemComponent* counter = Counter(id);
  if (!counter) return;
  const bool wasShown = counter->gameObject()->activeSelf();
  counter->Refresh(IsHidden(id));
  if (counter->gameObject()->activeSelf() != wasShown) Layout();
}

void InventoryHUD::ShowOnly(const std::unordered_set<std::string>& items) {
  for (const auto& [id, counter] : itemComponents_) {
    if (!items.count(id)) hiddenItems_.insert(id);
  }
  for (const auto& counter : ordered_) {
    if (InventoryItemComponent* c = counter.Get()) c->Refresh(IsHidden(c->ItemData().id));
  }
  Layout();
}

InventoryItemComponent* InventoryHUD::Counter(const std::string& id) const {
  auto it = itemComponents_.find(id);
  return it == itemComponents_.end() ? nullptr : it->second.Get();
}

bool InventoryHUD::ShownScreenRect(eng::Rect& out) const {
  bool any = false;
  float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
  for (const auto& counter : ordered_) {
    const InventoryItemComponent* c = counter.Get();
    if (!c || !c->gameObject()->activeInHierarchy()) continue;
    const eng::RectTransform* rect = eng::RectOf(c);
    if (!rect) continue;
    const eng::Rect r = rect->screenRect();
    xMin = any ? std::min(xMin, r.xMin()) : r.xMin();
    yMin = any ? std::min(yMin, r.yMin()) : r.yMin();
    xMax = any ? std::max(xMax, r.xMax()) : r.xMax();
    yMax = any ? std::max(yMax, r.yMax()) : r.yMax();
    any = true;
  }
  if (any) out = eng::Rect{xMin, yMin, xMax - xMin, yMax - yMin};
  return any;
}

void InventoryHUD::Layout() {
  float y = 0.0f;
  for (const auto& counter : ordered_) {
    InventoryItemComponent* c = counter.Get();
    if (!c || !c->gameObject()->activeSelf()) continue;
    if (auto* rect = eng::RectOf(c)) rect->SetAnchoredPosition(eng::Vec2(0.0f, -y));
    y += Spacing;
  }
}

}  // namespace game

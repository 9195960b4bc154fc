// InventoryHUD: the base world's column of inventory counters, one per item the item table lists
// for the HUD, each shown while the inventory holds some of it. Reward icons fly into it. A scene
// can hide items for good (ShowOnly); hidden items stay hidden for the rest of the scene.
//
//   if (InventoryHUD* hud = InventoryHUD::Instance()) hud->ShowOnly({"wood"});
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/presentation/hud_links.h"

namespace eng {
struct Prefab;
class RectTransform;
class Transform;
}  // namespace eng

namespace game {

class InventoryItemComponent;

class InventoryHUD : public ComponentSingleton<InventoryHUD>, public InventoryIconLink {
 public:
  // Designer-set.
  eng::Ref<eng::Transform> ParentContainer;
  std::shared_ptr<const eng::Prefab> InventoryItemComponentPrefab;
  // The shown counters stack from the container's top down, this far apart (layout units).
  float Spacing = 96.0f;

  void BuildItems();
  void OnItemUpdated(const std::string& id, int amount);
  void RefreshSpecific(const std::string& id);
  void ShowOnly(const std::unordered_set<std::string>& items);

  // The counter of an item, or null when the item has none.
  InventoryItemComponent* Counter(const std::string& id) const;
  bool IsHidden(const std::string& id) const { return hiddenItems_.count(id) != 0; }

  // The screen rectangle the shown counters cover, for world panels that must stay clear of it.
  // False while no counter shows.
  bool ShownScreenRect(eng::Rect& out) const;

  // Reward icons fly to the item's counter while it shows, else to the column itself.
  eng::Transform* ItemIconTarget(std::string_view itemId) const override;
  eng::Transform* IconParent() const override;

  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  // Places the shown counters one under the other, in the table's order.
  void Layout();

  std::unordered_map<std::string, eng::Ref<InventoryItemComponent>> itemComponents_;
  std::vector<eng::Ref<InventoryItemComponent>> ordered_;
  std::unordered_set<std::string> hiddenItems_;
  bool subscribed_ = false;
};

}  // namespace game

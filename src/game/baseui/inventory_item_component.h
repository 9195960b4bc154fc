// InventoryItemComponent: one counter of the base-world HUD, an item's icon and how many the
// inventory holds. Shown only while there is some of it (and the scene does not hide the item).
//
//   counter->Init(*DataLoader::Instance().GetItemData("wood"));
//   counter->Refresh(/*forceHide=*/false);
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/records.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng

namespace game {

class InventoryItemComponent : public eng::Component {
 public:
  // Designer-set.
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::Text> AmountText;

  const game::ItemData& ItemData() const { return itemData_; }

  // Stores the row, shows its icon and refreshes the counter.
  void Init(const game::ItemData& itemdata);
  // Shows the current amount; hidden while forceHide or while the inventory holds none.
  void Refresh(bool forceHide);

 private:
  game::ItemData itemData_;
  // The amount the text shows, so an unchanged count builds no new string.
  int shownAmount_ = -1;
};

}  // namespace game

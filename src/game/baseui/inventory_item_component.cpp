#include "game/baseui/inventory_item_component.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/economy/inventory_controller.h"
#include "game/presentation/conversion_utils.h"
#include "game/presentation/utils.h"

namespace game {

void InventoryItemComponent::Init(const game::ItemData& itemdata) {
  itemData_ = itemdata;
  if (eng::UiImage* icon = Icon.Get()) icon->sprite = Utils::GetIcon(itemData_.image);
  shownAmount_ = -1;
  Refresh(false);
}

void InventoryItemComponent::Refresh(bool forceHide) {
  const int amount = InventoryController::Instance().GetAmount(itemData_.id);
  const bool visible = !forceHide && amount > 0;
  if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
  if (!visible || amount == shownAmount_) return;
  shownAmount_ = amount;
  if (eng::Text* text = AmountText.Get()) text->text = ConversionUtils::ToAA(amount, 2);
}

}  // namespace game

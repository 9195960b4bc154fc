#include "game/baseui/item_component.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/data_loader.h"
#include "game/presentation/utils.h"

namespace game {

void ItemComponent::Init(std::string_view item, int amount) {
  const ItemData* data = DataLoader::Instance().GetItemData(item);
  if (!data) eng::Log::Error("ItemComponent: no item \"" + std::string(item) + "\" in ITEM_DATA", this);
  if (eng::UiImage* icon = Icon.Get()) icon->sprite = data ? Utils::GetIcon(data->image) : nullptr;
  if (eng::Text* text = AmountText.Get()) text->text = "+" + std::to_string(amount);
}

}  // namespace game

// ItemComponent: an item's icon with "+amount" beside it; the building panel lists the rewards
// of the next level with these.
//
//   item->Init("gem", 2);   // the gem icon, "+2"
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng

namespace game {

class ItemComponent : public eng::Component {
 public:
  // Designer-set.
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::Text> AmountText;

  // An item the item table does not know shows no icon (logged once per call).
  void Init(std::string_view item, int amount);
};

}  // namespace game

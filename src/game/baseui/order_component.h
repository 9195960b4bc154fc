// OrderComponent: one row of a building's order in its information panel: the item's icon, how
// many are still missing, and a tick when the avatar carries enough to fill it.
//
//   row->Init(entry);      // icon, missing amount, tick
//   row->Order = entry;    // after a delivery...
//   row->Refresh();        // ...the new missing amount
//   row->PunchScale();     // the icon bounces
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/records.h"

namespace eng {
class GameObject;
class Text;
class UiImage;
}  // namespace eng

namespace game {

class OrderComponent : public eng::Component {
 public:
  static constexpr float kPunchTime = 0.2f;
  static constexpr float kPunchScale = 1.2f;

  // Designer-set.
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::Text> AmountText;
  eng::Ref<eng::GameObject> CompletionTick;

  // The entry as last shown (a copy: the order list may be replaced while the row lives).
  game::Order Order;
  const game::ItemData* ItemData = nullptr;
  float lastAnimationTime = -1.0f;

  void Init(const game::Order& order);
  // Looks the item up, shows its icon and hides the tick.
  void Init(std::string_view itemId);
  // The missing amount and the tick.
  void Refresh();
  // The missing amount (target - current) in the short number format.
  void Refresh(int currentAmount, int targetAmount);
  void SetCompletionTick(bool active);
  // A short bounce of the icon for a delivery, at most one every half punch.
  void PunchScale();

 private:
  int shownMissing_ = -1;  // the text is built only when this changes
};

}  // namespace game

#include "game/data/records.h"

#include <algorithm>

namespace game {

bool Order::Add(std::string_view item, int32_t amount) {
  if (item != itemId || IsFilled()) return false;
  // Widened so that a huge delivery cannot wrap around before the cap.
  int64_t sum = static_cast<int64_t>(currentAmount) + amount;
  currentAmount = static_cast<int32_t>(std::min<int64_t>(sum, targetAmount));
  return true;
}

std::vector<Order> BuildingUpgradeData::CopyOrders() const {
  std::vector<Order> copy;
  copy.reserve(orders.size());
  for (const Order& o : orders) copy.push_back(Order{o.itemId, o.targetAmount, 0});
  return copy;
}

}  // namespace game

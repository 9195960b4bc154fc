// How an order entry is saved: exactly its three fields.
#pragma once

#include <tuple>

#include "game/core/save/save_codec.h"
#include "game/data/records.h"

namespace game {

template <>
struct SaveRecord<Order> {
  static constexpr auto fields = std::make_tuple(SaveField("itemId", &Order::itemId),
                                                 SaveField("targetAmount", &Order::targetAmount),
                                                 SaveField("currentAmount", &Order::currentAmount));
};

using OrderList = std::vector<Order>;
using OrderListRef = std::shared_ptr<OrderList>;

}  // namespace game

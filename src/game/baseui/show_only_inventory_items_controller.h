// ShowOnlyInventoryItemsController: a scene's switch that limits the inventory HUD to a few items
// (a tutorial stage that only talks about wood shows only wood). Empty: the HUD shows everything.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

class ShowOnlyInventoryItemsController : public eng::Component {
 public:
  // Designer-set.
  std::vector<std::string> ShowOnlyItems;

  void Start() override;
};

}  // namespace game

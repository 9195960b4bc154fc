// BuildingSelectable: the tap target of a building. A building the player cannot see yet (below
// its unlock level, or with no look standing while its site is still covered) refuses the tap,
// so the ray goes on to whatever stands behind it and no click answers an empty site.
#pragma once

#include "engine/core/ref.h"
#include "game/economy/input_selectable.h"

namespace game {

class BuildingController;

class BuildingSelectable : public InputSelectable {
 public:
  void Awake() override;
  bool CanSelect() const override;

 private:
  eng::Ref<BuildingController> building_;
};

}  // namespace game

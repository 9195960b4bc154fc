// StarUI: a star (or any two-state badge) showing either its earned or its empty look.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class StarUI : public eng::Component {
 public:
  eng::Ref<eng::GameObject> ActiveState;
  eng::Ref<eng::GameObject> InactiveState;

  void SetState(bool active);
};

}  // namespace game

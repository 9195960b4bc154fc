// SelectableLink: what a selectable world object offers to presentation code below the economy
// (the tutorial hands that count taps on it): the event raised each time the player selects it.
// The selectable component implements it; a hand finds it on its own object.
#pragma once

#include "engine/core/event.h"

namespace game {

class SelectableLink {
 public:
  virtual eng::Event<>& SelectedEvent() = 0;

 protected:
  ~SelectableLink() = default;
};

}  // namespace game

// FingerSelectable: completes a tutorial hand after a number of selections of a world object
// ("tap the tree three times"). Several objects may serve one hand: they share one count of taps
// still needed, set by the first of them to be created.
//
// It listens to the selection of the selectable on its own object (SelectableLink); a selection
// counts only while a hand with the id is active.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/component.h"

namespace game {

class FingerSelectable : public eng::Component {
 public:
  std::string fingerEventId;
  int count = 1;

  // Event id -> taps still needed, shared by every FingerSelectable of the id for the whole run.
  inline static std::unordered_map<std::string, int> tapCounts;

  void Awake() override;
  // One selection of the object.
  void OnSelected();
};

}  // namespace game

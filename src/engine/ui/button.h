// Button: raises onClick when a press is released over it while it is interactable (however
// long it was held). A drag taken by a scroll view underneath cancels the click.
#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;
  // A copy keeps the designer values and starts with no listeners.
  Button(const Button& other) : Selectable(other), IPointerClickHandler(other) {}

  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks the button from code (does nothing when it is not interactable).
  void Press();
};

}  // namespace eng

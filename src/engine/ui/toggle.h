// Toggle: an on/off switch flipped by a click. onValueChanged fires on a click and on any set
// from code that changes the value, and reaches only the listeners registered at that moment.
// The check mark graphic is shown while on.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace eng {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other) : Selectable(other), IPointerClickHandler(other), graphic(other.graphic), isOn_(other.isOn_) {}

  Ref<Graphic> graphic;  // the check mark
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);

  void OnEnable() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void ShowMark();
  bool isOn_ = true;
};

}  // namespace eng

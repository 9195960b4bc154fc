/*
 * Keeps the on/off state and mirrors it in the mark's tint alpha.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace eng {

void Toggle::SetIsOn(bool value) {
  if (isOn_ == value) return;
  isOn_ = value;
  // The state and mark are updated before listeners run, so a handler reading isOn() gets the new
  // value.
  ShowMark();
  onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn_ = value;
  ShowMark();
}

void Toggle::ShowMark() {
  if (Graphic* g = graphic.Get()) g->SetTint(Color(1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f));
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark();
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace eng

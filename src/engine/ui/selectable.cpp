/*
 * Derives one visual state from the interactable flag, the groups above and two pointer flags, and
 * applies it only when it differs from the last one shown. Pointer handlers and setters change a
 * flag and then call RefreshLook, which passes the state through Show to the virtual
 * DoStateTransition. Clearing hasShown_ forces the next refresh to apply its state.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Selectable::Selectable(const Selectable& o)
    : Component(o),
      IPointerDownHandler(o),
      IPointerUpHandler(o),
      IPointerEnterHandler(o),
      IPointerExitHandler(o),
      transition(o.transition),
      colors(o.colors),
      targetGraphic(o.targetGraphic),
      interactable_(o.interactable_) {}

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  // The walk starts at this object itself and skips plain transforms and disabled groups. A group
  // with ignoreParentGroups still has its own say before it ends the search.
  for (const Transform* t = transform(); t; t = t->parent()) {
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt) continue;
    const CanvasGroup* g = rt->parts().group;
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

SelectionState Selectable::StateFor(bool interactable) const {
  // The order sets the priority: disabled hides any pointer state, and a held press stays Pressed
  // even after the pointer leaves.
  if (!interactable) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

SelectionState Selectable::currentSelectionState() const { return StateFor(IsInteractable()); }

void Selectable::RefreshLook() { Show(currentSelectionState()); }

void Selectable::RefreshLook(bool groupsAllowInteraction) { Show(StateFor(interactable_ && groupsAllowInteraction)); }

void Selectable::Show(SelectionState s) {
  // Edits to colors or targetGraphic therefore don't appear until the state changes or the
  // component is enabled again.
  if (hasShown_ && s == shown_) return;
  hasShown_ = true;
  shown_ = s;
  DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState state) {
  Graphic* g = targetGraphic.Get();
  if (transition != Transition::ColorTint || !g) return;
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  g->SetTint(c * colors.colorMultiplier);
}

void Selectable::ClearPointerState() {
  pointerDown_ = pointerInside_ = false;
  RefreshLook();
}

void Selectable::Awake() {
  // The first selectable on an element keeps the slot; a later one leaves it alone.
  if (RectTransform* rt = RectOf(this); rt && !rt->parts().selectable) rt->parts().selectable = this;
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // OnDisable resets the tint, so the state has to be applied again even if it is the same as
  // before.
  hasShown_ = false;
  RefreshLook();
}

void Selectable::OnDisable() {
  // The flags are cleared directly, without RefreshLook, because the graphic should return to an
  // untinted white rather than to a state colour.
  pointerDown_ = pointerInside_ = false;
  hasShown_ = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetTint(Color::White());
}

void Selectable::OnDestroy() {
  // Clears the slot only if it holds this object, so another selectable's registration survives.
  if (RectTransform* rt = RectOf(this); rt && rt->parts().selectable == this) rt->parts().selectable = nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshLook();
}

}  // namespace eng

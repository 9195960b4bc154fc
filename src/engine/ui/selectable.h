// Selectable: the base of widgets a pointer operates (buttons, toggles, sliders). It is
// interactable unless switched off or under an opacity group that is not interactable, and
// shows its state by tinting its target graphic: normal, highlighted (pointer over it), pressed
// (pointer down on it) or disabled. Looks change at once, with no fade.
// A derived widget can override the pointer handlers (call the base to keep the looks) and
// DoStateTransition to show its states its own way.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1.0f);
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class Transition { None, ColorTint };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  Selectable() = default;
  Selectable(const Selectable& other);  // designer values; no pointer state

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool value);
  // Interactable, and no opacity group above forbids it.
  bool IsInteractable() const;

  SelectionState currentSelectionState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  // Shows the current state again if it changed (the UI pass calls it every frame, which is how
  // an opacity group switched to non-interactable greys its buttons out).
  void RefreshLook();
  // The same, with what the opacity groups above allow already known (the UI pass knows it).
  void RefreshLook(bool groupsAllowInteraction);
  // Forgets pointers that will not come back (input switched off mid-press).
  void ClearPointerState();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  virtual void DoStateTransition(SelectionState state);

 private:
  SelectionState StateFor(bool interactable) const;
  void Show(SelectionState state);

  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasShown_ = false;
  SelectionState shown_ = SelectionState::Normal;
};

}  // namespace eng

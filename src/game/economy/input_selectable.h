// InputSelectable: makes a world object selectable by a tap and draggable over the ground, with
// its sounds and events. The selection ray sees the object through its own selection collider
// (`Collider`, found on the object at creation when not set): keep it apart from the colliders
// and triggers the object's other components switch, since this one is switched by SetSelect.
//
//   auto* selectable = building->AddComponent<InputSelectable>();
//   selectable->onSelect.Add(this, &BuildingTapFeedback::Play);
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/presentation/selectable_link.h"

namespace eng {
class Collider;
}

namespace game {

class InputSelectable : public eng::Component, public SelectableLink {
 public:
  // ---- designer values ----
  std::string OnSelectSFX = "button_click";
  std::string OnDragSFX;
  bool IsOneShot = false;  // deselected again right after each selection
  bool RandomPitch = true;
  bool CanDrag = true;

  eng::Event<> onSelect, onDeSelect, onDragStart, onDragEnd;
  eng::Event<InputSelectable*> onChangeSelection;

  bool canSelect = true;
  eng::Ref<eng::Collider> Collider;

  // Finds the selection collider and matches it to canSelect.
  void Awake() override;
  // Raises onSelect and plays OnSelectSFX, unless it cannot be selected now.
  virtual void Select();
  // Switches selection on or off; the ray misses the object while it is off.
  virtual void SetSelect(bool canSelect);
  virtual void Deselect();
  virtual bool CanSelect() const { return canSelect; }
  virtual void DragStart();
  // After every drag move.
  virtual void DragUpdate() {}
  virtual void DragEnd();

  eng::Event<>& SelectedEvent() override { return onSelect; }
  // A selectable torn down while it is dragged ends the drag.
  void OnDestroy() override;

 private:
  void PlaySound(const std::string& id) const;
};

}  // namespace game

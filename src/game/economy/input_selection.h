// InputSelection: turns the camera rig's taps and drags into selections and drags of world
// objects (InputSelectable). A tap or a hold selects the first selectable under the finger that
// can be selected; a drag that starts over a draggable one carries it over the ground under the
// finger while the view holds still. At most one selection and one drag exist at a time.
//
//   if (auto* selection = InputSelection::Instance()) selection->onSelect.Add(this, &Tutorial::OnPicked);
//
// The rig's control-disabled flag is taken over for the drag and given back as it was; a dragged
// object destroyed mid-drag ends the drag at once with onDragEnd(nullptr).
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ray.h"
#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "game/core/component_singleton.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace game {

class CameraController;
class InputSelectable;

class InputSelection : public ComponentSingleton<InputSelection> {
 public:
  eng::Event<InputSelectable*> onSelect, onDeSelect, onDragStart, onDragEnd;

  eng::Ref<InputSelectable> CurrentSelection;
  eng::Ref<InputSelectable> CurrentDrag;
  // The last pointer ray through the base-world camera.
  eng::Ray ray;
  // Whether the rig's control was already disabled when the current drag began.
  bool cameraControlDisabled = false;
  // Designer-set: selection and dragging off.
  bool DisableSelection = false;

  // The selectables under the pointer, nearest first; empty over the UI. Valid until the next call.
  const std::vector<InputSelectable*>& GetAllInputSelectables();
  bool IsSelected(const InputSelectable* selectable) const;
  bool IsSelected(const eng::GameObject* object) const;

  // On a tap released or held.
  void TrySelect();
  // On a drag started: takes the first draggable selectable under the pointer, or none.
  void OnDrag();
  void ReplaceDrag(InputSelectable* inputSelectable);
  void Deselect();
  // Ends the current drag (on the drag's end, and whenever selection pauses).
  void DisableDrag();

  void Start() override;
  void Update() override;

  // Called by a selectable being torn down.
  void OnSelectableGone(const InputSelectable* selectable);

 protected:
  void AwakeSingleton() override;

 private:
  void SubscribeToRig();
  bool PointerRay(eng::Ray& out) const;
  bool DragTargetGone() const;
  // The drag's object went away: the view gets its control back and listeners hear of it once.
  void EndInterruptedDrag();
  void RestoreCameraControl();

  eng::Ref<CameraController> rig_;
  bool dragActive_ = false;
  std::vector<eng::RaycastHit> hits_;
  std::vector<InputSelectable*> candidates_;
};

}  // namespace game

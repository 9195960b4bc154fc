#include "game/economy/input_selection.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/economy/input_selectable.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/camera_controller.h"

namespace game {

void InputSelection::AwakeSingleton() {
  // Selection colliders are for the ray only (queries ignore the matrix): on their own layer they
  // never make contacts or wake triggers of boxes and chests.
  if (const int layer = eng::LayerMask::NameToLayer("Selectable"); layer >= 0)
    for (int other = 0; other < eng::LayerMask::kLayerCount; ++other) eng::Physics::IgnoreLayerCollision(layer, other);
  SubscribeToRig();
}

void InputSelection::Start() {
  // A rig built after this component is found here.
  if (!rig_) SubscribeToRig();
}

void InputSelection::SubscribeToRig() {
  CameraController* rig = CameraController::Instance();
  if (!rig) return;
  rig_ = rig;
  rig->onTapUp.Add(this, &InputSelection::TrySelect);
  rig->onTapHoldDown.Add(this, &InputSelection::TrySelect);
  rig->onDrag.Add(this, &InputSelection::OnDrag);
  rig->onDragEnd.Add(this, &InputSelection::DisableDrag);
}

bool InputSelection::PointerRay(eng::Ray& out) const {
  CameraController* rig = rig_.Get();
  eng::Camera* cam = rig && rig->Camera ? rig->Camera.Get() : SceneLinks::WorldCamera();
  if (!cam) return false;
  out = cam->ScreenPointToRay(eng::Input::mousePosition());
  return true;
}

const std::vector<InputSelectable*>& InputSelection::GetAllInputSelectables() {
  candidates_.clear();
  if (Utils::IsOnUI() || !PointerRay(ray)) return candidates_;
  // The whole ray, walls included; the physics layer reports hits nearest first.
  eng::Physics::RaycastAll(ray, hits_);
  for (const eng::RaycastHit& hit : hits_) {
    if (!hit.collider) continue;
    auto* selectable = hit.collider->gameObject()->GetComponent<InputSelectable>();
    if (selectable && !selectable->IsMarkedForDestroy()) candidates_.push_back(selectable);
  }
  return candidates_;
}

bool InputSelection::IsSelected(const InputSelectable* selectable) const {
  return selectable && CurrentSelection.Get() == selectable;
}

bool InputSelection::IsSelected(const eng::GameObject* object) const {
  return object && IsSelected(object->GetComponent<InputSelectable>());
}

void InputSelection::TrySelect() {
  if (DisableSelection) return;
  // Tested before the ray: with the view held still, a joystick drag reports a hold every frame.
  if (CameraController* rig = rig_.Get(); rig && rig->IsDragging()) return;
  const std::vector<InputSelectable*>& under = GetAllInputSelectables();
  if (under.empty()) {
    Deselect();
    return;
  }
  InputSelectable* chosen = nullptr;
  for (InputSelectable* s : under)
    if (s->CanSelect()) {
      chosen = s;
      break;
    }
  // Only selectables that refuse: the current selection stays.
  if (!chosen) return;
  if (CurrentSelection.Get() != chosen) Deselect();
  CurrentSelection = chosen;
  chosen->Select();
  onSelect.Invoke(chosen);
}

void InputSelection::OnDrag() {
  if (DisableSelection) return;
  InputSelectable* draggable = nullptr;
  for (InputSelectable* s : GetAllInputSelectables())
    if (s->CanDrag) {
      draggable = s;
      break;
    }
  ReplaceDrag(draggable);
}

void InputSelection::ReplaceDrag(InputSelectable* inputSelectable) {
  Deselect();
  DisableDrag();
  if (!inputSelectable) return;
  if (inputSelectable->CanDrag) {
    CurrentDrag = inputSelectable;
    dragActive_ = true;
    CameraController* rig = rig_.Get();
    cameraControlDisabled = rig && rig->disableControl;
    if (rig) rig->DisableControl(true);
    onDragStart.Invoke(inputSelectable);
  }
  inputSelectable->DragStart();
}

void InputSelection::Deselect() {
  InputSelectable* current = CurrentSelection.Get();
  if (!current) return;
  // Cleared first: a listener may select again.
  CurrentSelection = nullptr;
  current->Deselect();
  onDeSelect.Invoke(current);
}

void InputSelection::DisableDrag() {
  InputSelectable* drag = CurrentDrag.Get();
  if (!drag || drag->IsMarkedForDestroy()) {
    if (dragActive_) EndInterruptedDrag();
    return;
  }
  // State first, so a listener that starts another drag saves the view's own flag.
  CurrentDrag = nullptr;
  dragActive_ = false;
  RestoreCameraControl();
  drag->DragEnd();
  onDragEnd.Invoke(drag);
}

void InputSelection::RestoreCameraControl() {
  if (CameraController* rig = rig_.Get()) rig->DisableControl(cameraControlDisabled);
}

bool InputSelection::DragTargetGone() const {
  const InputSelectable* drag = CurrentDrag.Get();
  return !drag || drag->IsMarkedForDestroy();
}

void InputSelection::EndInterruptedDrag() {
  CurrentDrag = nullptr;
  dragActive_ = false;
  RestoreCameraControl();
  onDragEnd.Invoke(nullptr);
}

void InputSelection::OnSelectableGone(const InputSelectable* selectable) {
  if (CurrentSelection.Get() == selectable) CurrentSelection = nullptr;
  if (dragActive_ && (CurrentDrag.Get() == selectable || DragTargetGone())) EndInterruptedDrag();
}

void InputSelection::Update() {
  if (dragActive_ && DragTargetGone()) EndInterruptedDrag();
  const HighlightLink* highlight = SceneLinks::Highlight();
  if ((highlight && highlight->IsAnimating()) || DisableSelection) {
    DisableDrag();
    return;
  }
  InputSelectable* drag = CurrentDrag.Get();
  if (!drag || !PointerRay(ray)) return;
  // The ground plane through the origin, facing up.
  const float cosine = ray.direction.y;
  if (eng::Approximately(cosine, 0.0f)) return;
  const float e = -ray.origin.y / cosine;
  if (e <= 0.0f) return;
  // One unit short of the ground, towards the camera.
  drag->transform()->SetPosition(ray.GetPoint(e - 1.0f));
  drag->DragUpdate();
}

}  // namespace game

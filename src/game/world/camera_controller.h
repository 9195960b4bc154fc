// CameraController: the camera rig. It turns raw pointer input into tap, tap-and-hold, drag and
// pinch events for the rest of the game, can pan the rig by dragging and zoom by pinching, and
// keeps the view inside a world rectangle. The rig is this component's object; the camera is its
// child, and the camera's orthographic size (field of view for a perspective camera) is the zoom.
//
//   if (CameraController* rig = CameraController::Instance()) rig->onTapUp.Add(this, &Picker::OnTap);
//
// The combat scene sets `disableControl`, `disableZoom` and `ignoreBoundaries`: the rig holds
// still there and only reports the pointer. The base world sets `disableControl` and
// `disableZoom` too: the avatar moves the rig and reads IsDragging() as its joystick.
#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/presentation/scene_links.h"

namespace eng {
class Camera;
}

namespace game {

class GameConfig;

class CameraController : public ComponentSingleton<CameraController>, public CameraRigLink {
 public:
  // Squared world distance the pointer must travel from its touch-down point to start a drag.
  static constexpr float kDragStartSqrDistance = 0.0005f;
  // Finger-distance change in pixels below which two fingers count as resting.
  static constexpr float kPinchDeadZone = 0.05f;

  // Designer-set.
  eng::Ref<eng::Camera> Camera;
  // Allowed view on the ground plane: centre (x, y) as world (x, z), width along x, height along
  // z. A zero width or height pins the rig to the centre on that axis.
  eng::Rect worldBoundary;
  eng::Vec2 zoomBoundary{5.0f, 20.0f};
  bool ignoreBoundaries = false;
  bool disableZoom = true;
  bool disableControl = false;
  bool disableInputs = false;

  eng::Event<> onTapDown, onTapUp, onTapHoldDown, onDrag, onDragEnd;

  bool IsDragging() const override { return dragging; }
  void DisableControl(bool disabled) { disableControl = disabled; }
  void IgnoreBoundaries(bool ignore) { ignoreBoundaries = ignore; }
  void SetDisableInputs(bool disabled) override;
  void ResetTapAndHold();
  void SetPosition(const eng::Vec3& pos);
  void ResetPos();
  void SetLookAt(const eng::Vec3& pos);
  // The world point under a screen position (its z is not used): depth 0 for an orthographic
  // camera, else the distance along z between the camera and the rig.
  eng::Vec3 GetWorldPosition(const eng::Vec3& screenPosition) const;
  void UpdateCameraBoundary();
  void ForceUpgradeCameraBoundaries();

  eng::Camera* RigCamera() const override { return Camera.Get(); }

  void Update() override;
  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  void HandlePointer();
  void HandlePinch();
  bool PointerOverUI() const;
  eng::Vec3 PointerWorld() const;

  bool dragging = false;
  bool disableDragNextFrame = false;
  std::optional<eng::Vec3> previousPos;
  eng::Vec3 startPos{0.0f};
  float lastTapTime = 0.0f;
  const GameConfig* gameConfig = nullptr;
  bool tapDownOnUI = false;
  bool isPinching = false;
};

}  // namespace game

#include "game/world/camera_controller.h"

#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/data/game_config.h"
#include "game/presentation/utils.h"

namespace game {

namespace {

// Sentinel for `lastTapTime`: tap-and-hold is off until the next press on the world writes a real
// time. The value is only assigned, not calculated, so comparing it exactly is sound.
constexpr float kDisarmed = std::numeric_limits<float>::max();

float Now() { return static_cast<float>(eng::Time::timeSinceLevelLoad); }

bool AnyButtonDown() { return eng::Input::GetMouseButtonDown(0) || eng::Input::GetMouseButtonDown(1); }
bool AnyButtonHeld() { return eng::Input::GetMouseButton(0) || eng::Input::GetMouseButton(1); }
bool AnyButtonUp() { return eng::Input::GetMouseButtonUp(0) || eng::Input::GetMouseButtonUp(1); }

}  // namespace

void CameraController::AwakeSingleton() {
  gameConfig = GameConfig::Instance();
  // Kept for ResetPos, which returns the rig to the place it had on waking.
  startPos = transform()->position();
  SceneLinks::SetCameraRig(this, this);
}

void CameraController::OnDestroy() {
  // Clears the link only while it still points here, so a rig that has registered since then is
  // not dropped.
  if (SceneLinks::CameraRig() == this) SceneLinks::SetCameraRig(nullptr, nullptr);
}

void CameraController::SetDisableInputs(bool disabled) {
  disableInputs = disabled;
  // Disarms on enabling as well as on disabling, so a press made before the switch cannot turn
  // into a hold after it.
  ResetTapAndHold();
}

void CameraController::ResetTapAndHold() { lastTapTime = kDisarmed; }

void CameraController::SetPosition(const eng::Vec3& pos) {
  // The rig keeps its own z: `pos.z` is ignored.
  const eng::Vec3 p(pos.x, pos.y, transform()->position().z);
  transform()->SetPosition(p);
  previousPos = p;
}

void CameraController::ResetPos() { transform()->SetPosition(startPos); }

void CameraController::SetLookAt(const eng::Vec3& pos) {
  if (eng::Camera* cam = Camera.Get()) cam->transform()->LookAt(pos);
}

eng::Vec3 CameraController::GetWorldPosition(const eng::Vec3& screenPosition) const {
  eng::Camera* cam = Camera.Get();
  // Without a camera every screen point gives the world origin; callers cannot tell this from a
  // real result.
  if (!cam) return eng::Vec3(0.0f);
  // The rays of a perspective camera all meet at depth 0, so it needs a real distance to tell
  // screen points apart.
  const float depth = cam->orthographic ? 0.0f : std::fabs(cam->transform()->position().z - transform()->position().z);
  return cam->ScreenToWorldPoint(eng::Vec3(screenPosition.x, screenPosition.y, depth));
}

eng::Vec3 CameraController::PointerWorld() const {
  const eng::Vec2 p = eng::Input::mousePosition();
  return GetWorldPosition(eng::Vec3(p, 0.0f));
}

bool CameraController::PointerOverUI() const { return Utils::IsOnUI(); }

void CameraController::Update() {
  HandlePointer();
  HandlePinch();
  UpdateCameraBoundary();
}

void CameraController::HandlePointer() {
  if (disableInputs) {
    previousPos.reset();
    dragging = false;
    return;
  }
  if (disableDragNextFrame) {
    dragging = false;
    disableDragNextFrame = false;
    previousPos.reset();
    onDragEnd.Invoke();
  }

  const int touches = eng::Input::touchCount();
  if (AnyButtonDown() && touches <= 1) {
    dragging = false;
    isPinching = false;
    if (!PointerOverUI()) {
      tapDownOnUI = false;
      previousPos = PointerWorld();
      onTapDown.Invoke();
      lastTapTime = Now();
      return;
    }
    tapDownOnUI = true;
    previousPos.reset();
  }

  if (dragging) {
    if (AnyButtonHeld() && previousPos && touches <= 1) {
      if (disableControl) {
        onTapHoldDown.Invoke();
      } else {
        // Keep the touched world point under the finger.
        const eng::Vec3 delta = *previousPos - PointerWorld();
        eng::Vec3 p = transform()->position();
        p.x += delta.x;
        p.z += delta.z;
        transform()->SetPosition(p);
      }
    } else if (AnyButtonUp() || !AnyButtonHeld()) {
      // Also without a release: a touch the platform cancelled, or one lifted while the app was
      // away, must not leave the avatar walking with no finger down.
      disableDragNextFrame = true;
    }
  } else if (AnyButtonHeld() && !PointerOverUI()) {
    if (touches >= 2) {
      previousPos.reset();
      dragging = false;
      return;
    }
    if (previousPos) {
      const eng::Vec3 d = PointerWorld() - *previousPos;
      if (d.x * d.x + d.y * d.y + d.z * d.z > kDragStartSqrDistance) {
        dragging = true;
        onDrag.Invoke();
      }
    } else if (!tapDownOnUI) {
      // A press that began on the HUD and slid onto the world is not a hold on the world.
      const float delay = gameConfig ? gameConfig->TapAndHoldDelay : 0.15f;
      if (lastTapTime != kDisarmed && Now() - lastTapTime > delay) {
        onTapHoldDown.Invoke();
        lastTapTime = Now();
      }
    }
  }

  if (!dragging && !tapDownOnUI && AnyButtonUp() && !PointerOverUI() && touches <= 1) {
    if (!isPinching) onTapUp.Invoke();
    isPinching = false;
  }
}

void CameraController::HandlePinch() {
  if (disableInputs || disableZoom || eng::Input::touchCount() != 2) return;
  const eng::Touch& a = eng::Input::GetTouch(0);
  const eng::Touch& b = eng::Input::GetTouch(1);
  if (Utils::IsOnUI(a.position) || Utils::IsOnUI(b.position)) return;
  // Taking away each finger's movement gives the distance one step earlier. Fingers going from 200
  // to 210 pixels apart give a delta of -10, so a zoom of 15 becomes 5, a closer view.
  const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  const float now = glm::length(a.position - b.position);
  const float delta = before - now;
  if (std::fabs(delta) <= kPinchDeadZone) return;
  // Set before the camera check, so the gesture suppresses the tap even when there is nothing to
  // zoom.
  isPinching = true;
  eng::Camera* cam = Camera.Get();
  if (!cam) return;
  float& zoom = cam->orthographic ? cam->orthographicSize : cam->fieldOfView;
  zoom = std::clamp(zoom + delta, zoomBoundary.x, zoomBoundary.y);
}

void CameraController::UpdateCameraBoundary() {
  if (ignoreBoundaries || disableControl) return;
  ForceUpgradeCameraBoundaries();
}

// Clamps regardless of `ignoreBoundaries` and `disableControl`, which only UpdateCameraBoundary
// honours.
void CameraController::ForceUpgradeCameraBoundaries() {
  if (!Camera.Get()) return;
  const float w = static_cast<float>(eng::Screen::width);
  const float h = static_cast<float>(eng::Screen::height);
  const float right = GetWorldPosition(eng::Vec3(w, h * 0.5f, 0.0f)).x;
  const float left = GetWorldPosition(eng::Vec3(0.0f, h * 0.5f, 0.0f)).x;
  const float top = GetWorldPosition(eng::Vec3(w * 0.5f, h, 0.0f)).z;
  const float bottom = GetWorldPosition(eng::Vec3(w * 0.5f, 0.0f, 0.0f)).z;

  // One axis of the clamp: centred when the view is wider than the area, else pushed back in.
  auto clampAxis = [](float centre, float size, float high, float low, float current) {
    if (size == 0.0f) return centre;
    const float half = size * 0.5f;
    if (high > centre + half && low < centre - half) return centre;
    // The view moves with the rig, so taking the overshoot off the rig is enough. With centre 0
    // and size 100 the limit is 50; a right edge at 55 moves a rig at x = 10 to x = 5.
    if (high > centre + half) return current - (high - (centre + half));
    if (low < centre - half) return current + ((centre - half) - low);
    return current;
  };
  eng::Vec3 p = transform()->position();
  p.x = clampAxis(worldBoundary.x, worldBoundary.width, right, left, p.x);
  p.z = clampAxis(worldBoundary.y, worldBoundary.height, top, bottom, p.z);
  transform()->SetPosition(p);
}

}  // namespace game

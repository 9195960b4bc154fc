// The scene services that effects and panels consult, seen through narrow interfaces: the
// camera rig (its camera and its input switch), the camera presentations (busy or not, and
// their blockers) and the land circle's growth cinematic. Each service
// registers itself here while it lives; a registration reads as absent once its component is
// destroyed, and whatever needs a missing service skips that step. Scenes without a rig place
// world-attached presentation through the main camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Camera;
}

namespace game {

// What the camera controller offers to presentation code.
class CameraRigLink {
 public:
  virtual eng::Camera* RigCamera() const = 0;
  // Turns the rig's own pointer handling off (true) or on; either way tap-and-hold is disarmed.
  virtual void SetDisableInputs(bool disabled) = 0;
  // A finger is dragging the camera: a panel opening now leaves input on, so the drag can end.
  virtual bool IsDragging() const { return false; }

 protected:
  ~CameraRigLink() = default;
};

// What the camera presentations offer: busy while they animate or while any blocker is held.
class HighlightLink {
 public:
  virtual bool IsAnimating() const = 0;
  virtual void AddBlocker(const void* blocker) = 0;
  virtual void RemoveBlocker(const void* blocker) = 0;

 protected:
  ~HighlightLink() = default;
};

// The land circle, busy while its growth cinematic plays, and the ground the avatar is held on.
class LandCircleLink {
 public:
  virtual bool IsAnimating() const = 0;
  // The position put on the ground plane and, when outside, back onto the current circle (less
  // `offset`) or the largest one the land can grow to.
  virtual eng::Vec3 ClampInsideHealed(const eng::Vec3& position, float offset) const { (void)offset; return position; }
  virtual eng::Vec3 ClampInsideMax(const eng::Vec3& position) const { return position; }

 protected:
  ~LandCircleLink() = default;
};

namespace SceneLinks {

// `owner` is the component that implements the link; pass nullptr to unregister. A later
// registration replaces an earlier one.
void SetCameraRig(eng::Component* owner, CameraRigLink* link);
void SetHighlight(eng::Component* owner, HighlightLink* link);
void SetLandCircle(eng::Component* owner, LandCircleLink* link);

// The registered service whose component still exists, or null.
CameraRigLink* CameraRig();
HighlightLink* Highlight();
LandCircleLink* LandCircle();

// The camera that places world-attached presentation on screen: the rig's camera when the scene
// has a rig, else the main camera; null when there is neither.
eng::Camera* WorldCamera();

}  // namespace SceneLinks
}  // namespace game

// The joints of the avatar's model and the procedural animation that moves them: the animator's
// states call into the rig of their own object each frame.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace eng {
class AnimatorController;
}

namespace content {

class AvatarRig : public eng::Component {
 public:
  eng::Ref<eng::Transform> Pose, Torso, Head, ShoulderL, ShoulderR, HipL, HipR;
  // Where carried resources pile up: above the backpack.
  eng::Ref<eng::Transform> StackPoint;
  bool Mounted = false;
  eng::Ref<eng::Transform> MountBody, MountHead;
  eng::Ref<eng::Transform> MountLegs[4];

  // t: seconds in the state. blend: 0 (just entered) to 1, so a state change never snaps.
  void Idle(float t, float blend);
  void Run(float t, float blend);
  void Fall(float t);
};

// "Idle" and "Run" on the "Run" bool; "Death" from any state on its trigger, until "Revive".
const std::shared_ptr<const eng::AnimatorController>& AvatarAnimator();

}  // namespace content

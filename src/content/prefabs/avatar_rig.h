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
  void Swing(float t);  // a strike of the staff
  void Fall(float t);
  // Workers: the right arm up, waving; crouched behind raised arms, shivering; one tool stroke.
  void Wave(float t, float blend);
  void Cower(float t, float blend);
  void Swing(float t, float blend);
};

// "Idle" and "Run" on the "Run" bool; a staff swing on the "Attack" trigger; "Death" from any
// state on its trigger, until "Revive".
const std::shared_ptr<const eng::AnimatorController>& AvatarAnimator();

// The workers': "Idle" and "Run" as the avatar's; a wave on the "Select" trigger, a tool stroke on
// "Attack" (each back to "Idle" on its own), and cowering while the "Scared" bool is set.
const std::shared_ptr<const eng::AnimatorController>& WorkerAnimator();

}  // namespace content

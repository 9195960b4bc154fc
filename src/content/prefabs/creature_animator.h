// The animator shared by the island's creatures: each kind's model hangs on a "Pose" joint
// (root > Body > Pose) that the states move. "Idle" breathes, "Run" (bool "Run") waddles, the
// "Attack" trigger lunges forward once, "Death" topples it until "Revive" (or until the object is
// shown again, which restarts the animator).
#pragma once

#include <memory>

namespace eng {
class AnimatorController;
}

namespace content {

const std::shared_ptr<const eng::AnimatorController>& CreatureAnimator();

}  // namespace content

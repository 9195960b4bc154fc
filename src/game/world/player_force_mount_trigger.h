// PlayerForceMountTrigger: a spot on the land where the avatar is made to ride. Like every
// inclusion object the camera presents it once when the circle first reaches it; being reached
// does not remove it. When the avatar then walks into its trigger (inside the circle), the
// avatar is swapped for the mounted one for good in this level, the camera presents the new
// rider and MountDialog plays; then the spot goes (with its object: DestroyGObjectIfIncluded
// must be set, or the spot would stay as dressing and hold the presentation's pointer).
#pragma once

#include <string>

#include "game/world/circle_inclusion_highlight_controller.h"

namespace eng {
class Collider;
}

namespace game {

class PlayerForceMountTrigger : public CircleInclusionHighlightController {
 public:
  // ---- designer values ----
  std::string MountDialog;

  // Being reached does not remove the spot; the mount does.
  void DestroyComponent() override {}
  void CheckDesign(std::vector<std::string>& problems, const DataLoader& data) const override;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;

 private:
  bool mounted_ = false;
};

}  // namespace game

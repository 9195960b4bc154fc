// The combat battlefield seen from the side: the camera rig, the dusk sky, the scrolling mountain
// backdrop, the field and the earth below it, the hero on the left and the three lanes the
// enemies come in on, and the level controller that runs it all.
//
// Layout, in world units: the hero stands at x = 0 on the field line y = 0; enemies spawn about
// 9 units to the right and walk left. The camera looks along +z from z = -30. The lower part of
// the screen is the earth the player draws on; the tracing hint lays its diagram out in
// `hintSpace`, a space fixed to the camera in which the box (-5, -19)-(5, -7) sits in the lower
// middle of a portrait screen.
#pragma once

namespace eng {
class Transform;
}

namespace game {
class LevelController;
}

namespace content {

struct Battlefield {
  eng::Transform* hero = nullptr;
  eng::Transform* hintSpace = nullptr;
  game::LevelController* level = nullptr;
};

Battlefield BuildBattlefield();

}  // namespace content

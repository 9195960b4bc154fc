// The island's land circle: the controller with its edge ring and the ring that sweeps out when
// the land grows. The island scene builds it before anything that stands in the circle, so
// harvestables and chests find it as they wake.
#pragma once

namespace eng {
class Transform;
}

namespace game {
class CircleLandController;
}

namespace content::island {

// Width of the first land: the clearing with the town hall, the arrival, a first grove and a few
// stones (island_layout.h). Each level's `expandCircleBy` (LEVEL_XP) widens it.
inline constexpr float kFirstLandDiameter = 40.0f;

game::CircleLandController* BuildLandCircle(eng::Transform* world);

}  // namespace content::island

// Building sites covered by trees and rocks: the building (a BuildingBlockController) shows and
// takes orders only once the player has used all of them up. On the island the watchtower's site,
// on the way to the ridge, stands under two pines and two boulders.
#pragma once

#include <cstdint>

#include "content/scenes/island_layout.h"

namespace eng {
class Transform;
}

namespace game {
class BuildingBlockController;
}

namespace content::island {

// Saved depletions ("harvest_<id>") find the watchtower's cover again by these ids.
inline constexpr uint32_t kWatchtowerCoverFirstId = 0x49310001u;
inline constexpr int kWatchtowerCoverCount = 4;

// Places `kinds` (harvestable template ids) round the foot of `site`, numbered from `firstId`, as
// the building's cover; they go for good when emptied. Call inside the scene's build.
void CoverSite(game::BuildingBlockController* building, eng::Transform* world, const Site& site, uint32_t firstId,
               const char* const* kinds, int count);

}  // namespace content::island

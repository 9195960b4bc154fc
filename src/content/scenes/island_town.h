// The island's town: the town hall in the clearing, with its order box towards the arrival and a
// look per level that grows from a tent to a keep, and the other buildings round the island
// (island_buildings.h), each on its site where the land reaches it by its unlock level.
#pragma once

#include <cstdint>

#include "content/scenes/island_buildings.h"

namespace eng {
class Transform;
}

namespace game {
class BuildingController;
}

namespace content::island {

// The town hall's UniqueID (its save keys end in it).
inline constexpr uint32_t kTownHallId = 0x49300001u;

game::BuildingController* BuildTownHall(eng::Transform* world);

// The town hall and every other building.
void BuildIslandTown(eng::Transform* world);

}  // namespace content::island

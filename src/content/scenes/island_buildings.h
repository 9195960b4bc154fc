// The island's buildings besides the town hall, one builder each, on the sites of island_layout.h:
// the lumber camp by the forest, the quarry by the rocks, the watchtower on the way to the ridge,
// the farm by the meadow and the iron mine under the ridge beyond the quarry. Each has its order
// box on the side towards the middle and a look per level (one more than its table rows: the last
// is the finished building), growing from a staked-out site.
//
// The harvesting ones (lumber camp, quarry, farm, iron mine) employ workers: each has a stack box
// beside it where its workers unload, and every slot its levels open comes with a free worker
// (StartUnitCount is the rows' top unitCount).
#pragma once

namespace eng {
class Transform;
}

namespace game {
class BuildingController;
}

namespace content::island {

game::BuildingController* BuildLumberCamp(eng::Transform* world);
game::BuildingController* BuildQuarry(eng::Transform* world);
game::BuildingController* BuildWatchtower(eng::Transform* world);
game::BuildingController* BuildFarm(eng::Transform* world);
game::BuildingController* BuildIronMine(eng::Transform* world);

}  // namespace content::island

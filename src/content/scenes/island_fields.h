// The island's resources: groves, a quarry, ore and crystal outcrops, wheat fields and old bone
// piles, each a cluster of harvestables in the three looks of its item, with the scene's refill
// clock, and the free-standing stack boxes that fill while the game is closed. Each object gets a
// fixed UniqueID, so its saved state finds it again at the next load. The island scene calls this
// inside its build.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace content {

struct IslandFieldsLayout {
  // The land around the centre that stays free (the avatar's spawn, buildings).
  float innerRadius = 6.0f;
  // How far out the fields reach.
  float outerRadius = 20.0f;
};

struct IslandFields {
  std::vector<eng::Vec3> fieldCentres;  // one per cluster, in placement order
  std::vector<eng::Vec3> boxPositions;
  int harvestables = 0;
};

IslandFields PlaceIslandFields(eng::Transform* parent, const IslandFieldsLayout& layout = {});

}  // namespace content

// The island's resources: groves, a quarry, ore and crystal outcrops, wheat fields and old bone
// piles, each a cluster of harvestables in the three looks of its item, with the scene's refill
// clock, and the free-standing stack boxes that fill while the game is closed. Each object gets a
// fixed UniqueID, so its saved state finds it again at the next load. The island scene calls this
// inside its build.
#pragma once

#include <cstdint>
#include <string>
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

// One resource to place: a harvestable template id ("harvest_wood_a") at a spot.
struct FieldPiece {
  std::string templateId;
  eng::Vec3 position;
  float scale = 1.0f;
};
// A free-standing stack box producing `item` while the game is closed.
struct BoxSpot {
  const char* item;
  eng::Vec3 position;
};

// Places the refill clock, the pieces and the boxes under `parent`, numbering their UniqueIDs from
// `firstId` in the order given (pieces, then boxes from firstId + 0xF000). Keep the order stable:
// saved depletions and box contents are found again by these ids.
IslandFields PlaceFields(eng::Transform* parent, const std::vector<FieldPiece>& pieces, const std::vector<BoxSpot>& boxes,
                         uint32_t firstId);

// A plain round island of fields (the harvest sample's meadow).
IslandFields PlaceIslandFields(eng::Transform* parent, const IslandFieldsLayout& layout = {});

}  // namespace content

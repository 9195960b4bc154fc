// The forest and the quarry of the island: for now their trees and rocks are decoration like the
// rest; this is where they become things the avatar can harvest.
#include "content/scenes/island_props.h"

namespace content::island {

void BuildIslandResources(eng::Transform* root, const PropSpots& spots) {
  for (const PropSpot& spot : spots.forestTrees)
    DecorTree(root, spot, spot.variant % 4 == 0 ? TreeKind::Round : TreeKind::Pine);
  for (const PropSpot& spot : spots.quarryRocks) DecorRock(root, spot);
}

}  // namespace content::island

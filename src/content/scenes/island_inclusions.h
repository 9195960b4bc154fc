// What the growing land finds out on the island and the camera presents once: the paddock where
// a mount waits for the explorer (walking into it, the explorer rides from then on).
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

inline constexpr const char* kPaddockDialog = "Dialog_island_paddock";
inline constexpr const char* kMountDialog = "Dialog_island_mount";

void BuildIslandInclusions(eng::Transform* world);

// For a player who has long seen all the land reaches (tests that open the whole island at once):
// every inclusion object of the island saved as reached, so none is presented at the next load.
void MarkIslandInclusionsSeen();

}  // namespace content::island

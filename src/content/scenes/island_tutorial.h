// The island's tutorial path: the guiding line leads a new player to the first tree to cut, to
// the town hall's order box to fill (its first level comes at once), to the first stack box to
// empty and then to the hall itself for its first timed upgrade. Each step is a marker at its object that switches itself off once its
// step (or any later one) is done, and remembers that in the save, so a returning player is led
// on from where they stopped, and not at all once the hall has grown.
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

// Call after the resources, the town and the spawner are built: it reads where they stand.
void BuildIslandTutorial(eng::Transform* world);

}  // namespace content::island

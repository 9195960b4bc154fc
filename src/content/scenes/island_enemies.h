// The island's creature packs, each fought from the level at which the growing land reaches its
// home: shore crabs on the way to the jetty (level 2), tusked boars
// north-west past the forest (level 4, presented then) and hooded wisps under the ridge (level 6,
// presented then, gone for good once cleared).
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

void BuildIslandEnemies(eng::Transform* world);

}  // namespace content::island

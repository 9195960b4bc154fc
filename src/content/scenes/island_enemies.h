// The island's creature packs: crabs on the south-east shore from the start, boars on the
// forest's western rim from level 2 and hooded wisps in the north-east from level 4 (gone for
// good once cleared). Each pack sits near the coast, away from the landing and the clearing.
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

void BuildIslandEnemies(eng::Transform* world);

}  // namespace content::island

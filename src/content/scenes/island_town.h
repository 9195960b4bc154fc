// The island's town: the town hall in the clearing, with its order box towards the landing and a
// look per level that grows from a tent to a towered hall.
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

void BuildIslandTown(eng::Transform* world);

}  // namespace content::island

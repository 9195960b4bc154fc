// The island's treasure chests: a few one-time chests off the paths, each with resources and
// experience, opened by walking onto them once the land circle holds them.
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

void BuildIslandChests(eng::Transform* world);

}  // namespace content::island

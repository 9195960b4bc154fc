// The island's land and sea: the painted ground (grass, sand, paths), the ridge of cliffs along
// the north coast, the sea with its shallows and foam, and the physics that hold the avatar on
// land: the ground it stands on and the walls along the waterline and the ridge's foot.
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

void BuildTerrain(eng::Transform* root);

}  // namespace content::island

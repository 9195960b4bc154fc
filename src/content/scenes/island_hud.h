// The base world's HUD on the scene canvas: the floating joystick and the way home.
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

void BuildIslandHud(eng::Transform* canvas);

}  // namespace content::island

// The base world's own HUD, added to the island's canvas after its joystick and menu button: the
// inventory counters down the left edge below the menu button, the coin counter top right (the
// settings gear sits under it) and the player level across the top.
#pragma once

namespace eng {
class Transform;
}

namespace content::island {

void BuildBaseWorldHud(eng::Transform* canvas);

}  // namespace content::island

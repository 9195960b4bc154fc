// UI art of the base world: the island button's picture, the way-home picture and the joystick.
#pragma once

#include <memory>

namespace eng {
struct Sprite;
}

namespace content::island_art {

std::shared_ptr<eng::Sprite> IslandIcon();    // a sandy island with a palm in a round sea
std::shared_ptr<eng::Sprite> HomeIcon();      // a little house, for the way back to the menu
std::shared_ptr<eng::Sprite> JoystickRing();  // a soft ring with a rim, white to be tinted
std::shared_ptr<eng::Sprite> JoystickKnob();  // a domed knob

}  // namespace content::island_art

// The pictures of the settings: the gear of the settings button, the close cross, and the row
// icons of music, sound effects and vibration, in cream line art for the game's dark panels.
#pragma once

#include <memory>

namespace eng {
struct Sprite;
}

namespace content::art {

std::shared_ptr<eng::Sprite> Gear();
std::shared_ptr<eng::Sprite> CloseCross();
std::shared_ptr<eng::Sprite> MusicNote();
std::shared_ptr<eng::Sprite> Speaker();
std::shared_ptr<eng::Sprite> Vibration();

}  // namespace content::art

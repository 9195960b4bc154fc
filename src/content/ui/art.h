// Generated pictures shared by the game's screens: the ward emblem (a traced glyph inside a
// ring), the night-sky backdrop and the coin. Each is painted once and then shared.
#pragma once

#include <memory>

namespace eng {
struct Sprite;
}

namespace content::art {

std::shared_ptr<eng::Sprite> WardEmblem();
std::shared_ptr<eng::Sprite> NightBackdrop();
std::shared_ptr<eng::Sprite> Coin();

}  // namespace content::art

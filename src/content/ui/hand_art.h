// The tutorial hand: a cream glove pointing its index finger straight up, outlined in the night
// colour so it reads over any panel, and the soft ring a tap leaves under the fingertip.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace eng {
struct Sprite;
}

namespace content::art {

std::shared_ptr<eng::Sprite> PointingHand();
// Where the fingertip is in the hand sprite, as a fraction of its size from the bottom left.
inline constexpr eng::Vec2 kHandFingertip{0.43f, 0.93f};
std::shared_ptr<eng::Sprite> TapRing();

}  // namespace content::art

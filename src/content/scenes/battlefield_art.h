// The painted layers of the combat battlefield: a dusk sky, two mountain ranges that tile
// seamlessly over one backdrop width, the earth the player draws on, and the small props that
// dress the field. Each sprite is painted once and shared.
#pragma once

#include <memory>

namespace eng {
struct Sprite;
}

namespace content::battlefield_art {

// World units the mountain sprites span; their left and right edges join without a seam.
inline constexpr float kRangeWidth = 80.0f;

std::shared_ptr<eng::Sprite> DuskSky();        // 24 x 34 units, pivot at the centre
std::shared_ptr<eng::Sprite> FarRange();       // kRangeWidth x 14 units, pivot at the bottom middle
std::shared_ptr<eng::Sprite> NearHills();      // kRangeWidth x 8 units, pivot at the bottom middle
std::shared_ptr<eng::Sprite> Earth();          // 40 x 24 units, pivot at the top middle
std::shared_ptr<eng::Sprite> GrassTuft();      // about 1 unit wide, pivot at the bottom middle
std::shared_ptr<eng::Sprite> Boulder();        // about 1.4 units wide, pivot at the bottom middle
std::shared_ptr<eng::Sprite> PineTree();       // about 1.6 x 3.2 units, pivot at the bottom middle
std::shared_ptr<eng::Sprite> Moon();           // 3 units across

}  // namespace content::battlefield_art

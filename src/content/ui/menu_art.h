// Pictures of the menu's screens: the halo around a tech node that can be bought, and the
// tech tree's own icon (three linked medals) for the navigation bar. Painted once, then shared.
#pragma once

#include <memory>

namespace eng {
struct Sprite;
}

namespace content::menu_art {

std::shared_ptr<eng::Sprite> Halo();
std::shared_ptr<eng::Sprite> TechTreeIcon();

}  // namespace content::menu_art

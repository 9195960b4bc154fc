// The pieces of the menu's home screen: the diorama the hero stands in, and the navigation bar
// along the bottom edge, within reach of the thumb.
#pragma once

namespace eng {
class Transform;
}

namespace game {
class NavBar;
}

namespace content {

// The whole "Game_Menu" scene.
void BuildGameMenu();

// The main camera over a small hillside at dusk, with the hero standing on it.
void BuildMenuDiorama();

// Play in the middle, the glyph cards on the left and the tech tree on the right, each with its
// notification dot.
game::NavBar* AddNavBar(eng::Transform* canvas);

}  // namespace content

// The coin counter in the top right corner of a scene's canvas, shared by the menu and combat.
#pragma once

namespace eng {
class Transform;
}

namespace content {

void AddWalletHUD(eng::Transform* canvas);

}  // namespace content

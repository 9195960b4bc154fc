// Placing UI elements that swing or slide in from off screen: one screen width in an element's
// parent units, and an element's resting place read and written by anchored position (its local
// position follows the layout, which may not have run yet).
#pragma once

#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace game::ui_placement {

// One screen width in the units of `t`'s parent (canvas units under a scaled canvas).
float ScreenWidthIn(const eng::Transform* t);
// A UI element's anchored position; anything else's local position.
eng::Vec3 PlaceOf(eng::Transform* t);
// Puts the element at `at`, turned `degrees` about the screen axis.
void Place(eng::Transform* t, const eng::Vec3& at, float degrees = 0.0f);

}  // namespace game::ui_placement

// Selection colliders: the child object a tap finds a building or a worker by. A trigger on the
// "Selectable" layer of its own, apart from the walls and bodies the object moves with, so that
// switching selection off never touches the object's own colliders.
#pragma once

#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace game {
class BuildingController;
class InputSelectable;
}  // namespace game

namespace content {

// A box of `size` around `centre` (local to `parent`), with its InputSelectable.
game::InputSelectable* AddSelectionBox(eng::Transform* parent, const eng::Vec3& centre, const eng::Vec3& size);
game::InputSelectable* AddSelectionSphere(eng::Transform* parent, const eng::Vec3& centre, float radius);

// Every building under `root` answers taps: a box a little larger than its walls (or a default
// block when it has none) whose tap springs its shown look.
void MakeBuildingsSelectable(eng::Transform* root);

}  // namespace content

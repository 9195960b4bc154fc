// Check of selectable objects for `--check-data`: a selectable is found by a selection collider of
// its own (a trigger on the "Selectable" layer, alone on its object), since switching selection
// off disables that collider; on a harvestable, box or chest collider it would switch off the
// object's own working collider or trigger.
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace eng {
class GameObject;
}

namespace game {

// Every InputSelectable under `root` (inactive ones too); problems start with `where`.
void CheckSelectionColliders(DataCheckReport& report, const std::string& where, const eng::GameObject& root);

}  // namespace game

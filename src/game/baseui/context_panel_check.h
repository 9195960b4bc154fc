// Checks of the world objects' panels for `glyphward --check-data`: every panel attacher names a
// panel ContextUIConfig knows, the object carries what that panel reads (a health bar needs health,
// a pile bar a pile, a counter a stack box, a site's panel a covered site), and the panels that
// harvestables and creatures attach themselves are not also attached at start.
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace eng {
class GameObject;
}

namespace game {

class ContextUIConfig;

// Over `root` and everything under it, against the panels of `panels`; `where` names it in the
// problems. Returns the attachers seen.
int CheckContextPanelAttachers(DataCheckReport& report, const std::string& where, const eng::GameObject& root,
                               const ContextUIConfig& panels);

}  // namespace game

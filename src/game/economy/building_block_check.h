// Checks of covered building sites for `glyphward --check-data`: every site has cover, and every
// covering harvestable is one that goes for good when emptied (one that grew back would hold the
// site forever) and has a UniqueID of its own (its saved depletion keeps the site clear).
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace eng {
class GameObject;
}

namespace game {

// Over the covered sites under `root`.
void CheckBuildingBlockScene(DataCheckReport& report, const std::string& sceneName, const eng::GameObject& root);

}  // namespace game

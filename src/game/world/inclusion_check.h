// Checks of the inclusion objects (what the land circle reaches and the camera presents once)
// for `glyphward --check-data`: each has a UniqueID and a name no other has (its saved key is
// made from the name), and each kind's own designer rules.
#pragma once

#include <string>
#include <vector>

#include "game/data/data_check.h"

namespace game {

class CircleInclusionHighlightController;
class DataLoader;

// Over the inclusion objects of one scene as built.
void CheckInclusionScene(DataCheckReport& report, const std::string& scene,
                         const std::vector<const CircleInclusionHighlightController*>& inclusions, const DataLoader& data);

}  // namespace game

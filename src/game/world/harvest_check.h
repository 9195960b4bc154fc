// Checks of the harvesting content for `glyphward --check-data`: every item of the item table has
// a produce template that homes (a collection delay above 0) and harvestable templates; every
// harvestable template yields a known item with at least one stack and one hit per stack, has
// its looks and its shake, and a UniqueID when its depletion is saved; harvesters tick at a rate
// above 0; and a scene with regrowing resources holds the refill clock.
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace game {

class DataLoader;
class GameConfig;
class PrefabConfig;

void CheckHarvestTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& data);
void CheckHarvestConfig(DataCheckReport& report, const GameConfig& config);
// Over the objects of the scene built now (inside the caller's construction scope or after it).
void CheckHarvestScene(DataCheckReport& report, const std::string& sceneName);

}  // namespace game

// Checks of the stack boxes for `glyphward --check-data`: a box template has a UniqueID (its save
// keys), a capacity and a grid of at least one cell each way, and produces a known item.
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace game {

class DataLoader;
class PrefabConfig;

void CheckStackBoxTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& data);
// Over the boxes of the scene built now: the template rules, and no two boxes share a UniqueID.
void CheckStackBoxScene(DataCheckReport& report, const std::string& sceneName, const DataLoader& data);

}  // namespace game

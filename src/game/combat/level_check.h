// Checks for `glyphward --check-data` that a combat level can be played through: every enemy a
// wave sends is a unit template (an unknown one is skipped at run time, so its wave would play
// short), and the combat scene's level controller has lanes to spawn on and a backdrop.
#pragma once

#include "game/data/data_check.h"

namespace game {

class DataLoader;
class LevelController;
class PrefabConfig;

// Builds each template once to see whether it is a unit, then removes it.
void CheckWaveEnemies(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& levels);
// The designer values of the combat scene's controller (null: the scene has none); `scene` names
// it in the report.
void CheckLevelController(DataCheckReport& report, const LevelController* level, const std::string& scene);

}  // namespace game

// Checks of the base world's designer values for `glyphward --check-data`: the spawner's spawn
// points and the avatar templates the configuration names.
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace game {

class GameConfig;
class PlayerSpawnerController;
class PrefabConfig;

// At least one spawn point, and none deleted.
void CheckPlayerSpawner(DataCheckReport& report, const PlayerSpawnerController& spawner, const std::string& scene);

// The base-world scene is one the game has; both avatar templates exist and carry a
// PlayerController, an NPCController and health that the spawner, not the health, removes.
void CheckBaseWorldConfig(DataCheckReport& report, const GameConfig& config, const PrefabConfig& prefabs);

}  // namespace game

// Checks of the creature packs for `glyphward --check-data`, over the groups of the scene built
// now (inside the caller's construction scope, before they wake): a pack presented at a level
// before it can be fought would keep the guiding line on it, so `HighlightAtLevel` is never
// below `UnlockAtLevel`; every member exists, stands on the "Enemy" layer (the first frame never
// unlocks it), walks (speed above 0), strikes (damage and delay above 0) and has health and a
// collider; distances, chances and rewards make sense; a pack that stays cleared has its own
// UniqueID to save that under; and the enemy layer of the configuration holds "Enemy".
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace game {

class DataLoader;
class GameConfig;

void CheckEnemyGroups(DataCheckReport& report, const std::string& sceneName, const DataLoader& data,
                      const GameConfig* config);

}  // namespace game

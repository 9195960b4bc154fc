// Checks of the creature packs for `glyphward --check-data`, over the groups of a scene as its
// builder made them (before they wake): a pack presented at a level
// before it can be fought would keep the guiding line on it, so `HighlightAtLevel` is never
// below `UnlockAtLevel`; every member exists, stands on the "Enemy" layer (the first frame never
// unlocks it), walks (speed above 0), strikes (damage and delay above 0) and has health and a
// collider; distances, chances and rewards make sense; a pack that stays cleared has its own
// UniqueID to save that under; and the enemy layer of the configuration holds "Enemy".
#pragma once

#include <string>
#include <vector>

#include "game/data/data_check.h"

namespace game {

class DataLoader;
class EnemyGroupController;
class GameConfig;

void CheckEnemyGroups(DataCheckReport& report, const std::string& sceneName,
                      const std::vector<const EnemyGroupController*>& groups, const DataLoader& data,
                      const GameConfig* config);

}  // namespace game

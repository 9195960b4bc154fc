// Checks of the worker kinds for `--check-data`: every WORKERS row has sound values and a template
// that can work, and every building that employs workers names a kind that exists.
#pragma once

#include "game/data/data_check.h"

namespace game {

class DataLoader;
class PrefabConfig;

void CheckWorkerTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& data);

}  // namespace game

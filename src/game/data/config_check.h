// Checks the shipped configuration assets for `glyphward --check-data`: every file reads, and
// the ids the game configuration names exist in the asset that defines them.
#pragma once

#include "game/data/config_library.h"
#include "game/data/data_check.h"

namespace game {

// Loads every asset from `source` (the game's resources when null) into a library of its own,
// reports each file that does not read, then checks the cross-references.
void CheckConfigAssets(DataCheckReport& report, const ConfigLibrary::TextSource& source = {});

}  // namespace game

// Checks the combat's object templates for `glyphward --check-data`: every character has health
// to lose, every unit removes itself when it dies, ticks on a clock that runs, carries at least
// one shield, and never more shields than a wave that sends it has glyphs to give.
#pragma once

#include "game/data/data_check.h"

namespace game {

class DataLoader;
class PrefabConfig;

// Builds each template of `prefabs` once to read its designer values, then removes it. `levels`
// (may be null) supplies the waves whose glyph lists bound the units' shield counts.
void CheckCombatTemplates(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader* levels);

}  // namespace game

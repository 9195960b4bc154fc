// Checks the shipped data as a whole: every table loads, and the ids one table names exist in
// the table or list that defines them. Used by `glyphward --check-data` and by the tests.
#pragma once

#include <string>
#include <vector>

#include "game/data/data_loader.h"

namespace game {

// The ids the tables may name that are defined outside the tables.
struct DataReferences {
  std::vector<std::string> glyphIds;          // glyphs the game knows
  std::vector<std::string> enemyTemplateIds;  // object templates of combat enemies
  // False when the glyph definitions did not read: the glyph names of the tables are not checked
  // then (the definitions' own error says what is wrong; every level would only repeat it).
  bool glyphsRead = true;
};

// The glyphs of the shipped glyph definitions (GameConfig::ListenedGlyphs) and, until the enemy
// templates are configuration, the enemy kinds the game is designed around (assets/Data/README.md).
DataReferences DesignReferences();

struct DataCheckReport {
  std::vector<std::string> checked;   // one line per thing checked, for the log
  std::vector<std::string> problems;  // empty when the data is sound
  bool ok() const { return problems.empty(); }
};

// Cross-references and sanity rules over loaded tables; appends to `report`.
void CheckTables(const DataLoader& data, const DataReferences& references, DataCheckReport& report);

// Every language's text file ("Data/Localization/LOCALIZATION_<code>") has exactly as many
// entries as the key file, and each text uses the same {n} placeholders as the first language's:
// a short file leaves keys showing another language, a long one holds texts no key reaches, and
// a lost placeholder drops a number from the screen. `source`: the game's resources when null.
void CheckLanguageFiles(const std::vector<std::string>& languageCodes, const DataLoader::TextSource& source,
                        DataCheckReport& report);

// Loads every table (and localization file) from `source` (the game's resources when null),
// reporting each table that does not load, then runs CheckTables.
DataCheckReport CheckGameData(DataLoader::TextSource source = {},
                              const DataReferences& references = DesignReferences());

}  // namespace game

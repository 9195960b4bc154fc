// DataLoader: reads the designers' tables once, into typed records, and answers look-ups by id
// or index for the rest of the process. It also loads the localization texts; choosing the
// language and looking texts up belong to the localization service.
//
// Tables are text resources found through DATA_PATH ("Data/{0}/{1}": sheet folder, table name),
// falling back to the "Game_Data" folder. The load runs in the constructor, in this order:
// LEVELS, TECH, the localization files, ITEM_DATA, then the base-world tables LEVEL_XP, WORKERS
// and BUILDING_UPGRADE (from which the worker slots are derived).
//
// Errors: a missing table or column, a cell that does not read, a duplicate id or a row with too
// many cells stops the load. Constructors and reloads never throw: the DataError is logged and
// kept in LoadErrors(), and whoever boots the game decides what to do. The check constructor
// instead loads every table on its own and keeps the first error of each, for `--check-data`.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/singleton.h"
#include "game/data/data_error.h"
#include "game/data/ordered_map.h"
#include "game/data/records.h"
#include "game/data/text_format.h"

namespace game {

class TableReader;

class DataLoader : public Singleton<DataLoader> {
 public:
  static constexpr std::string_view DATA_PATH = "Data/{0}/{1}";
  static constexpr std::string_view DATA_ROOT_PATH = "Data/{0}";
  static constexpr std::string_view locDataPath = "Data/Localization/{0}";
  static constexpr std::string_view kGameDataSheet = "Game_Data";
  // The language of the texts while no languages are known.
  static constexpr std::string_view kDefaultLanguageCode = "EN";

  // Reads a text resource by path (without extension); nullopt when there is none.
  using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

  // The shipped tables ("Game_Data") from the game's resources, with the texts of the current
  // language (LocalizationService): the one Instance() creates.
  DataLoader();
  // Another sheet folder (empty means "Game_Data"), text source and language; a null source
  // reads the game's resources. Tests feed tables from memory through `source`.
  explicit DataLoader(std::string sheet, TextSource source = {},
                      std::string languageCode = std::string(kDefaultLanguageCode));

  // Loads every table even after an error, keeping the first error of each table.
  struct CheckEveryTable {};
  DataLoader(CheckEveryTable, std::string sheet, TextSource source = {},
             std::string languageCode = std::string(kDefaultLanguageCode));

  // ---- records (read-only after the load) ----
  OrderedMap<int32_t, game::LevelData> LevelData;
  OrderedMap<std::string, game::TechData> TechData;
  std::vector<const game::TechData*> TechDataList;  // table order
  std::string sheetPath;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> LocalizationData;
  std::vector<game::LevelXPData> LevelXPData;
  OrderedMap<std::string, game::ItemData> ItemData;
  OrderedMap<std::string, game::WorkerData> WorkerData;
  OrderedMap<std::string, std::vector<game::BuildingUpgradeData>> BuildingUpgradeData;
  OrderedMap<std::string, game::BuildingSlotData> BuildingSlotData;

  // ---- look-ups ----
  // The level with that index; past the table, one of the last five at random
  // (index = max(0, count - r), r uniform in 1..5), drawn once per index and remembered for the
  // rest of the process, so the level, its HUD and the chapter strip agree on what is played.
  // Null only when the table has no levels.
  const game::LevelData* GetLevelData(int32_t level) const;
  const game::TechData* GetTechData(std::string_view id) const;
  const game::TechData* GetTechData(int32_t index) const;  // table position
  const game::ItemData* GetItemData(std::string_view id) const;
  const game::LevelXPData* GetLevelXPData(int32_t level) const;  // first entry of that level
  const game::WorkerData* GetWorkerData(std::string_view id) const;
  bool TryGetWorkerData(std::string_view id, const game::WorkerData*& data) const;
  const game::WorkerData* GetRandomWorkerData() const;  // null when there are no workers
  // The building's levels in table order; an empty list for an unknown building.
  const std::vector<game::BuildingUpgradeData>& GetBuildingUpgradeData(std::string_view id) const;
  // The building's row of that level; when there is none, its last row if returnLastIfNull.
  const game::BuildingUpgradeData* GetBuildingUpgradeData(std::string_view id, int32_t level,
                                                          bool returnLastIfNull) const;
  const game::BuildingSlotData* GetBuildingSlotData(std::string_view id) const;

  // ---- loading ----
  // Errors of the load so far, in the order met; empty when everything read.
  const std::vector<DataError>& LoadErrors() const { return loadErrors_; }
  bool LoadedCleanly() const { return loadErrors_.empty(); }

  // Loads the texts of another language over the current ones (keys missing from the new file
  // keep their texts). False, with the error logged and kept, when the files do not read.
  bool ReloadLocalizationData(std::string_view languageCode);
  // The same for the current language (LocalizationService).
  bool ReloadLocalizationData();

  // ---- localized texts ----
  // A missing key is not an error: these log the warning "Localization: Could not find key "
  // followed by the key, and the caller decides what to show.
  // True and the text when the key exists.
  bool TryGetLocalized(std::string_view key, std::string& text) const;
  // As above, the text formatted with the arguments ({0}, {1}, ...; see text_format.h).
  bool TryGetLocalized(std::string_view key, std::string& text, TextArgs args) const;
  // The text, or the key itself when it is missing.
  std::string GetLocalized(std::string_view key) const;
  // The text, or `fallback` (the designer's English) when the key is missing.
  std::string GetLocalizedOr(std::string_view key, std::string_view fallback) const;
  // The formatted text, or the key itself, unformatted, when it is missing.
  std::string GetLocalized(std::string_view key, TextArgs args) const;
  // Position of the first of GameConfig.Languages with that code; 0 when none has it.
  static int GetLanguageDefinitionIndexByCode(std::string_view code);

  // The table's text: DATA_PATH with sheetPath, else with "Game_Data". Throws DataError when
  // neither exists. `foundAt` receives the path that was read.
  std::string LoadFileData(std::string_view name, std::string* foundAt = nullptr) const;
  // DATA_ROOT_PATH with `name`, else with `fallback`, else the empty text.
  std::string LoadFileDataAtRoot(std::string_view name, std::string_view fallback) const;

 private:
  void LoadGameData();
  void LoadLevelData();
  void LoadTechData();
  void LoadLocalizationData(std::string_view languageCode);
  void LoadIdleArcade();
  void LoadItemData();
  void LoadLevelXPData();
  void LoadWorkerData();
  void LoadBuildingUpgradeData();
  void DeriveBuildingSlotData();

  TableReader OpenTable(std::string_view name) const;
  std::optional<std::string> ReadText(const std::string& path) const;
  void RunLoad(bool checkEveryTable);
  void Record(const DataError& error);

  TextSource source_;
  std::string languageCode_;
  // The data check also refuses rows cut short: the game reads a short row as one without its
  // later columns, but in a shipped table it is the mark of a file cut off while written.
  bool wholeRows_ = false;
  // Past the table: the level drawn for each index asked for so far.
  mutable std::unordered_map<int32_t, int32_t> drawnLevels_;
  std::vector<DataError> loadErrors_;
};

// Replaces "{0}" and "{1}" in a path pattern.
std::string FillPath(std::string_view pattern, std::string_view first, std::string_view second = {});

}  // namespace game

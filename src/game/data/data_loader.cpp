#include "game/data/data_loader.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/resources.h"
#include "game/data/csv_reader.h"
#include "game/data/localization_service.h"
#include "game/data/table_reader.h"

namespace game {

namespace {

// Highest unitCount a BUILDING_UPGRADE row may carry: 1000 still loads, 1001 fails the row.
constexpr int32_t kMaxWorkerSlots = 1000;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Spreadsheet programs like to start UTF-8 files with a byte-order mark; it is an encoding
// marker, not text, and would otherwise glue itself to the first column name or key.
std::string StripBom(std::string text) {
  if (text.starts_with(kUtf8Bom)) text.erase(0, kUtf8Bom.size());
  return text;
}

// Changes ASCII letters only and ignores the locale, so "en" gives "EN" on every machine; other
// bytes pass through as they are.
std::string UpperInvariant(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// Remembers the first line of every id so a repeat can point at both.
class DuplicateGuard {
 public:
  void Check(const TableReader& table, const CsvRow& row, int column, const std::string& id) {
    // try_emplace leaves an existing entry alone, so the stored line stays that of the first
    // occurrence.
    auto [it, added] = firstLine_.try_emplace(id, row.line);
    if (!added)
      table.Fail(row, column, "duplicate id \"" + id + "\" (first on line " + std::to_string(it->second) + ")");
  }

 private:
  std::map<std::string, int, std::less<>> firstLine_;
};

}  // namespace

// One pass over the pattern: inserted text is never scanned again, so a name that itself contains
// "{1}" stays literal. "Data/{0}/{1}" with "Game_Data" and "LEVELS" gives "Data/Game_Data/LEVELS".
// With the default empty `second`, a "{1}" simply disappears.
std::string FillPath(std::string_view pattern, std::string_view first, std::string_view second) {
  std::string path;
  path.reserve(pattern.size() + first.size() + second.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Near the end of the pattern compare sees fewer than three characters and cannot match, so no
    // separate length check is needed.
    if (pattern.compare(i, 3, "{0}") == 0) {
      path += first;
      // Skips two of the three placeholder characters; the loop's own increment skips the third.
      i += 2;
    } else if (pattern.compare(i, 3, "{1}") == 0) {
      path += second;
      i += 2;
    } else {
      path += pattern[i];
    }
  }
  return path;
}

DataLoader::DataLoader() : DataLoader(std::string(kGameDataSheet), {}, LocalizationService::CurrentLanguage()) {}

DataLoader::DataLoader(std::string sheet, TextSource source, std::string languageCode)
    : sheetPath(std::move(sheet)), source_(std::move(source)), languageCode_(std::move(languageCode)) {
  RunLoad(false);
}

// The first parameter is only a tag that selects this overload; it carries no data.
DataLoader::DataLoader(CheckEveryTable, std::string sheet, TextSource source, std::string languageCode)
    : sheetPath(std::move(sheet)), source_(std::move(source)), languageCode_(std::move(languageCode)) {
  RunLoad(true);
}

// Both logs the error and keeps a copy, so LoadErrors() holds the errors in the order they were
// met.
void DataLoader::Record(const DataError& error) {
  eng::Log::Error(std::string("Game data: ") + error.what());
  loadErrors_.push_back(error);
}

void DataLoader::RunLoad(bool checkEveryTable) {
  if (sheetPath.empty()) sheetPath = std::string(kGameDataSheet);
  wholeRows_ = checkEveryTable;
  if (!checkEveryTable) {
    // The designers' order: combat tables, texts, then the base world.
    try {
      LoadGameData();
      LoadLocalizationData(languageCode_);
      LoadIdleArcade();
    } catch (const DataError& error) {
      Record(error);
    }
    return;
  }
  using Step = void (DataLoader::*)();
  static constexpr Step kSteps[] = {&DataLoader::LoadLevelData,   &DataLoader::LoadTechData,
                                    &DataLoader::LoadItemData,    &DataLoader::LoadLevelXPData,
                                    &DataLoader::LoadWorkerData,  &DataLoader::LoadBuildingUpgradeData};
  for (Step step : kSteps) {
    try {
      (this->*step)();
    } catch (const DataError& error) {
      Record(error);
    }
  }
  try {
    LoadLocalizationData(languageCode_);
  } catch (const DataError& error) {
    Record(error);
  }
}

// ---- file access ----

std::optional<std::string> DataLoader::ReadText(const std::string& path) const {
  // An empty std::function means the game's resources; calling it would throw
  // std::bad_function_call.
  std::optional<std::string> text = source_ ? source_(path) : eng::Resources::LoadText(path);
  if (text) *text = StripBom(std::move(*text));
  return text;
}

// The fallback works table by table, so another sheet folder may hold just the tables that differ
// from "Game_Data". When both places fail, the message lists both paths; when the sheet already is
// "Game_Data", the second try is skipped because it would read the same path.
std::string DataLoader::LoadFileData(std::string_view name, std::string* foundAt) const {
  std::string path = FillPath(DATA_PATH, sheetPath, name);
  std::optional<std::string> text = ReadText(path);
  if (!text && sheetPath != kGameDataSheet) {
    std::string fallback = FillPath(DATA_PATH, kGameDataSheet, name);
    text = ReadText(fallback);
    if (text) path = std::move(fallback);
    else path += " or " + fallback;
  }
  if (!text) throw DataError(std::string(name), 0, {}, "missing table (looked for " + path + ")");
  if (foundAt) *foundAt = path;
  return std::move(*text);
}

// A file that exists but is empty counts as found, so the fallback is not tried for it. The caller
// cannot tell an empty file from two missing ones.
std::string DataLoader::LoadFileDataAtRoot(std::string_view name, std::string_view fallback) const {
  if (auto text = ReadText(FillPath(DATA_ROOT_PATH, name))) return std::move(*text);
  if (auto text = ReadText(FillPath(DATA_ROOT_PATH, fallback))) return std::move(*text);
  return {};
}

TableReader DataLoader::OpenTable(std::string_view name) const {
  std::string path;
  std::string text = LoadFileData(name, &path);
  TableReader table(std::move(path), text);
  table.RequireWholeRows(wholeRows_);
  return table;
}

// ---- combat tables ----

void DataLoader::LoadGameData() {
  LoadLevelData();
  LoadTechData();
}

// Rows are grouped by their index cell: three rows with indices 0, 0, 1 give level 0 two waves and
// level 1 one wave. A level's rows need not be adjacent, since each row looks its level up again,
// and waves keep table order.
void DataLoader::LoadLevelData() {
  TableReader t = OpenTable("LEVELS");
  const int index = t.Require("index");
  const int scWin = t.Require("scWin");
  const int scLose = t.Require("scLose");
  // Columns resolved with Find may be absent from the table; their cells are read only through the
  // Optional calls, into a field of a freshly made record.
  const int isBoss = t.Find("isBoss");
  const int glyphRewardAmount = t.Find("glyphRewardAmount");
  const int glyphRewards = t.Require("glyphRewards");
  const int spawnDelay = t.Require("spawnDelay");
  const int scDrop = t.Require("scDropAmountPerKill");
  const int powerScale = t.Require("powerScale");
  const int enemyPrefabs = t.Require("enemyPrefabs");
  const int glyphIds = t.Require("glyphIds");
  const int enemyCount = t.Require("enemyCount");

  t.ForEachRow([&](const CsvRow& row) {
    const int32_t levelIndex = t.Count(row, index);
    // Inside the class the plain name LevelData means the map, so the record type has to be
    // written game::LevelData. The other tables follow the same pattern. The pointer is used for
    // this row only, because adding a later level may move the records.
    game::LevelData* level = LevelData.Find(levelIndex);
    if (!level) {
      // The first row of a level carries its rewards; its later rows are waves only.
      game::LevelData fresh;
      fresh.Index = levelIndex;
      fresh.ScWin = t.Int(row, scWin);
      fresh.ScLose = t.Int(row, scLose);
      t.OptionalBool(row, isBoss, fresh.BossLevel);
      t.OptionalCount(row, glyphRewardAmount, fresh.GlyphRewardAmount);
      fresh.GlyphReward = t.Ids(row, glyphRewards);
      level = LevelData.TryAdd(levelIndex, std::move(fresh)).first;
    }
    game::WaveData wave;
    wave.SpawnDelay = t.Float(row, spawnDelay);
    wave.ScDropAmountPerKill = t.Int(row, scDrop);
    wave.PowerScale = t.Float(row, powerScale);
    wave.EnemyPrefabs = t.Ids(row, enemyPrefabs);
    wave.GlyphIds = t.Ids(row, glyphIds);
    wave.EnemyCount = t.Counts(row, enemyCount);
    level->WaveData.push_back(std::move(wave));
  });
}

void DataLoader::LoadTechData() {
  TableReader t = OpenTable("TECH");
  const int id = t.Require("id");
  const int stat = t.Require("stat");
  const int value = t.Require("value");
  const int cost = t.Require("cost");
  DuplicateGuard ids;
  t.ForEachRow([&](const CsvRow& row) {
    game::TechData tech;
    tech.Id = t.Text(row, id);
    ids.Check(t, row, id, tech.Id);
    tech.Stat = t.Stat(row, stat);
    tech.Value = t.Float(row, value);
    tech.Cost = t.Int(row, cost);
    // The key is copied before the call because the record, including its id, is moved from in
    // that same call.
    std::string key = tech.Id;
    TechData.TryAdd(std::move(key), std::move(tech));
  });
  // The map no longer grows, so pointers into it stay valid.
  TechDataList.clear();
  for (const auto& entry : TechData) TechDataList.push_back(&entry.second);
}

// ---- localization ----

void DataLoader::LoadLocalizationData(std::string_view languageCode) {
  const std::string keyPath = FillPath(locDataPath, "LOCALIZATION_KEY");
  // The code is upper-cased for the file name, so "en" and "EN" read the same LOCALIZATION_EN
  // file.
  const std::string textPath = FillPath(locDataPath, "LOCALIZATION_" + UpperInvariant(languageCode));
  std::optional<std::string> keyText = ReadText(keyPath);
  if (!keyText) throw DataError(keyPath, 0, {}, "missing localization key file");
  std::optional<std::string> languageText = ReadText(textPath);
  if (!languageText) throw DataError(textPath, 0, {}, "missing localization file for this language");
  std::vector<std::string> keys = CSVReader::ReadPreprocessedArray(*keyText);
  std::vector<std::string> texts = CSVReader::ReadPreprocessedArray(*languageText);
  // A shorter language file leaves the remaining keys with the texts they already had.
  const size_t n = std::min(keys.size(), texts.size());
  for (size_t i = 0; i < n; ++i) LocalizationData.insert_or_assign(std::move(keys[i]), std::move(texts[i]));
}

bool DataLoader::ReloadLocalizationData(std::string_view languageCode) {
  try {
    LoadLocalizationData(languageCode);
    // Updated only after the load has succeeded, so a failed reload keeps the previous code along
    // with the previous texts.
    languageCode_ = std::string(languageCode);
    return true;
  } catch (const DataError& error) {
    Record(error);
    return false;
  }
}

bool DataLoader::ReloadLocalizationData() { return ReloadLocalizationData(LocalizationService::CurrentLanguage()); }

// On a missing key `text` is left untouched, so a caller may preset a default in it.
bool DataLoader::TryGetLocalized(std::string_view key, std::string& text) const {
  auto it = LocalizationData.find(key);
  if (it == LocalizationData.end()) {
    eng::Log::Warning("Localization: Could not find key " + std::string(key));
    return false;
  }
  text = it->second;
  return true;
}

bool DataLoader::TryGetLocalized(std::string_view key, std::string& text, TextArgs args) const {
  auto it = LocalizationData.find(key);
  if (it == LocalizationData.end()) {
    eng::Log::Warning("Localization: Could not find key " + std::string(key));
    return false;
  }
  text = FormatText(it->second, args);
  return true;
}

std::string DataLoader::GetLocalized(std::string_view key) const {
  std::string text;
  return TryGetLocalized(key, text) ? text : std::string(key);
}

std::string DataLoader::GetLocalizedOr(std::string_view key, std::string_view fallback) const {
  std::string text;
  return TryGetLocalized(key, text) ? text : std::string(fallback);
}

std::string DataLoader::GetLocalized(std::string_view key, TextArgs args) const {
  std::string text;
  return TryGetLocalized(key, text, args) ? text : std::string(key);
}

// A result of 0 means either the first language or no match, and the caller cannot tell which. The
// comparison is exact, so unlike the file look-up it distinguishes "en" from "EN".
int DataLoader::GetLanguageDefinitionIndexByCode(std::string_view code) {
  const std::vector<LanguageDefinition>& languages = LocalizationService::Languages();
  for (size_t i = 0; i < languages.size(); ++i)
    if (languages[i].Code == code) return static_cast<int>(i);
  return 0;
}

// ---- base-world tables ----

void DataLoader::LoadIdleArcade() {
  LoadItemData();
  // The base world needs its level, worker and building tables to show anything, so they load
  // with the item table rather than on demand.
  LoadLevelXPData();
  LoadWorkerData();
  LoadBuildingUpgradeData();
}

void DataLoader::LoadItemData() {
  TableReader t = OpenTable("ITEM_DATA");
  const int id = t.Require("id");
  const int image = t.Require("image");
  const int producePrefab = t.Require("producePrefab");
  const int harvestPrefab = t.Require("harvestPrefab");
  const int showOnHUD = t.Find("showOnHUD");
  DuplicateGuard ids;
  t.ForEachRow([&](const CsvRow& row) {
    game::ItemData item;
    item.id = t.Text(row, id);
    ids.Check(t, row, id, item.id);
    item.image = t.Text(row, image);
    item.producePrefab = t.Text(row, producePrefab);
    item.harvestPrefab = t.Text(row, harvestPrefab);
    t.OptionalBool(row, showOnHUD, item.showOnHUD);
    std::string key = item.id;
    ItemData.TryAdd(std::move(key), std::move(item));
  });
}

// There is no check for repeated levels here; GetLevelXPData returns the first entry of a level,
// so a repeated row would be stored but not found by it.
void DataLoader::LoadLevelXPData() {
  TableReader t = OpenTable("LEVEL_XP");
  const int level = t.Require("level");
  const int xpThreshold = t.Require("xpThreshold");
  const int expandCircleBy = t.Require("expandCircleBy");
  const int regen = t.Require("resourceTimeRegeMult");
  t.ForEachRow([&](const CsvRow& row) {
    game::LevelXPData data;
    data.level = t.Count(row, level);
    data.xpThreshold = t.Int(row, xpThreshold);
    data.expandCircleBy = t.Float(row, expandCircleBy);
    data.resourceTimeRegeMult = t.Float(row, regen);
    LevelXPData.push_back(data);
  });
}

void DataLoader::LoadWorkerData() {
  TableReader t = OpenTable("WORKERS");
  const int id = t.Require("id");
  const int icon = t.Require("icon");
  const int harvestCarry = t.Require("harvestCarry");
  const int movementSpeed = t.Require("movementSpeed");
  const int harvestSpeed = t.Require("harvestSpeed");
  DuplicateGuard ids;
  t.ForEachRow([&](const CsvRow& row) {
    game::WorkerData worker;
    worker.id = t.Text(row, id);
    ids.Check(t, row, id, worker.id);
    worker.icon = t.Text(row, icon);
    worker.harvestCarry = t.Count(row, harvestCarry);
    worker.movementSpeed = t.Float(row, movementSpeed);
    worker.harvestSpeed = t.Float(row, harvestSpeed);
    std::string key = worker.id;
    WorkerData.TryAdd(std::move(key), std::move(worker));
  });
}

// One row is one level of a building, so an id may repeat and there is no duplicate check. Rows
// collect under their id in table order, and that order matters later: the slot derivation
// compares neighbouring rows, and the look-up with returnLastIfNull takes the last one.
void DataLoader::LoadBuildingUpgradeData() {
  TableReader t = OpenTable("BUILDING_UPGRADE");
  const int level = t.Require("level");
  const int id = t.Require("id");
  const int name = t.Require("name");
  const int harvestId = t.Require("harvestId");
  const int unitPrefab = t.Require("unitPrefab");
  const int xp = t.Find("xp");
  const int unitCount = t.Find("unitCount");
  const int stackMaxSize = t.Find("stackMaxSize");
  const int minPlayerLevel = t.Find("minPlayerLevel");
  const int unlockLevel = t.Find("unlockLevel");
  const int upgradeTime = t.Find("upgradeTime");
  const int rewards = t.Find("rewards");
  const int order = t.Find("order");
  t.ForEachRow([&](const CsvRow& row) {
    // A new record for each row, so an optional cell left out gets the record's default and not
    // the value of the row above.
    game::BuildingUpgradeData data;
    data.level = t.Count(row, level);
    data.id = t.Text(row, id);
    data.name = "Buildings." + t.Text(row, name);
    data.harvestId = t.Text(row, harvestId);
    data.unitPrefab = t.Text(row, unitPrefab);
    t.OptionalInt(row, xp, data.xp);
    t.OptionalCount(row, unitCount, data.unitCount);
    // Every slot becomes a record and a panel element; a stray digit must not make millions.
    if (data.unitCount > kMaxWorkerSlots)
      t.Fail(row, unitCount, "expected at most " + std::to_string(kMaxWorkerSlots) + " worker slots, found " +
                                 std::to_string(data.unitCount));
    t.OptionalCount(row, stackMaxSize, data.stackMaxSize);
    t.OptionalCount(row, minPlayerLevel, data.minPlayerLevel);
    t.OptionalCount(row, unlockLevel, data.unlockLevel);
    t.OptionalInt(row, upgradeTime, data.upgradeTime);
    if (t.HasValue(row, rewards))
      for (auto& [item, amount] : t.Pairs(row, rewards)) data.rewards.emplace_back(std::move(item), amount);
    if (t.HasValue(row, order))
      for (auto& [item, amount] : t.Pairs(row, order)) data.orders.push_back(Order{std::move(item), amount, 0});
    // The list is looked up by data.id before push_back moves the record, because the object
    // expression is evaluated before the call takes place.
    BuildingUpgradeData.GetOrAdd(data.id).push_back(std::move(data));
  });
  // Has to wait for the last row, since the rows of one building may be spread over the table.
  DeriveBuildingSlotData();
}

namespace {
// Each level whose worker count rises opens the extra slots at that level. A level that lowers
// the count opens nothing but becomes the new comparison value.
std::map<int32_t, game::SlotData> DeriveSlots(const std::vector<game::BuildingUpgradeData>& levels) {
  std::map<int32_t, game::SlotData> slots;
  int32_t previous = 0;
  for (const game::BuildingUpgradeData& row : levels) {
    for (int32_t extra = row.unitCount - previous; extra > 0; --extra) {
      // The size before the insertion is the next free index, so the indices run from 0 without
      // gaps.
      const auto index = static_cast<int32_t>(slots.size());
      slots.emplace(index, game::SlotData{index, row.level, 0});
    }
    previous = row.unitCount;
  }
  return slots;
}
}  // namespace

void DataLoader::DeriveBuildingSlotData() {
  for (const auto& [buildingId, levels] : BuildingUpgradeData) {
    std::map<int32_t, game::SlotData> slots = DeriveSlots(levels);
    // A building that never has a worker gets no entry, so GetBuildingSlotData finds nothing for
    // it.
    if (slots.empty()) continue;
    BuildingSlotData.TryAdd(buildingId, game::BuildingSlotData{buildingId, std::move(slots)});
  }
}

// ---- look-ups ----

const game::LevelData* DataLoader::GetLevelData(int32_t level) const {
  if (const game::LevelData* data = LevelData.Find(level)) return data;
  if (auto it = drawnLevels_.find(level); it != drawnLevels_.end())
    if (const game::LevelData* data = LevelData.Find(it->second)) return data;
  const auto count = static_cast<int32_t>(LevelData.size());
  const int32_t r = eng::Random::Range(1, 6);  // 1..5
  const int32_t drawn = std::max(0, count - r);
  // `drawn` is looked up as a level index, not as a table position, so the draw relies on the
  // indices running from 0 to count - 1.
  const game::LevelData* data = LevelData.Find(drawn);
  // Only a draw that found a level is remembered.
  if (data) drawnLevels_.insert_or_assign(level, drawn);
  return data;
}

const game::TechData* DataLoader::GetTechData(std::string_view id) const { return TechData.Find(id); }

// An index outside the list gives null instead of reading past the end.
const game::TechData* DataLoader::GetTechData(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= TechDataList.size()) return nullptr;
  return TechDataList[static_cast<size_t>(index)];
}

const game::ItemData* DataLoader::GetItemData(std::string_view id) const { return ItemData.Find(id); }

const game::LevelXPData* DataLoader::GetLevelXPData(int32_t level) const {
  for (const game::LevelXPData& data : LevelXPData)
    if (data.level == level) return &data;
  return nullptr;
}

const game::WorkerData* DataLoader::GetWorkerData(std::string_view id) const { return WorkerData.Find(id); }

// Sets `data` in both cases; on failure it becomes null and does not keep its earlier value.
bool DataLoader::TryGetWorkerData(std::string_view id, const game::WorkerData*& data) const {
  data = WorkerData.Find(id);
  return data != nullptr;
}

const game::WorkerData* DataLoader::GetRandomWorkerData() const {
  // An empty table has no position to draw, so it is answered before the draw. Unlike
  // GetLevelData, nothing is remembered and each call draws again.
  if (WorkerData.empty()) return nullptr;
  const int position = eng::Random::Range(0, static_cast<int>(WorkerData.size()));
  return &WorkerData.At(static_cast<size_t>(position)).second;
}

const std::vector<game::BuildingUpgradeData>& DataLoader::GetBuildingUpgradeData(std::string_view id) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<game::BuildingUpgradeData> kNone;
  const auto* levels = BuildingUpgradeData.Find(id);
  return levels ? *levels : kNone;
}

const game::BuildingUpgradeData* DataLoader::GetBuildingUpgradeData(std::string_view id, int32_t level,
                                                                    bool returnLastIfNull) const {
  const auto& levels = GetBuildingUpgradeData(id);
  if (levels.empty()) return nullptr;
  for (const game::BuildingUpgradeData& row : levels)
    if (row.level == level) return &row;
  // The last row in table order, not the nearest or highest level: with rows for levels 1, 2 and
  // 3, asking for 7 gives the row of level 3, and so does asking for 0.
  return returnLastIfNull ? &levels.back() : nullptr;
}

const game::BuildingSlotData* DataLoader::GetBuildingSlotData(std::string_view id) const {
  return BuildingSlotData.Find(id);
}

}  // namespace game

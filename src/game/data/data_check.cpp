#include "game/data/data_check.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <vector>

#include "engine/platform/resources.h"
#include "game/data/config_library.h"
#include "game/data/hero_stat.h"
#include "game/data/csv_reader.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"

namespace game {

namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string JoinIds(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) text += (text.empty() ? "" : ", ") + id;
  return text;
}

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A source matches when it is the name itself or a path ending in a slash and the name. The slash
// test keeps a longer name with the same ending from matching: "Data/TECH" counts as TECH, but
// "Data/BIOTECH" would not. The size comparison comes first, so the index of the slash cannot wrap
// below zero.
bool TableFailed(const DataLoader& data, std::string_view name) {
  for (const DataError& error : data.LoadErrors()) {
    std::string_view source = error.source();
    if (source == name || (source.size() > name.size() && source.ends_with(name) &&
                           source[source.size() - name.size() - 1] == '/'))
      return true;
  }
  return false;
}

class Checker {
 public:
  Checker(const DataLoader& data, const DataReferences& refs, DataCheckReport& report)
      : data_(data), refs_(refs), report_(report) {}

  // A table that failed to load is skipped, so its missing rows do not add follow-on problems to
  // the load error. Buildings look up items and workers, so they also wait for those two tables.
  // Otherwise every reference into a failed table could be reported as unknown.
  void Run() {
    if (!TableFailed(data_, "LEVELS")) Levels();
    if (!TableFailed(data_, "TECH")) Tech();
    if (!TableFailed(data_, "ITEM_DATA")) Items();
    if (!TableFailed(data_, "LEVEL_XP")) LevelXP();
    if (!TableFailed(data_, "WORKERS")) Workers();
    if (!TableFailed(data_, "BUILDING_UPGRADE") && !TableFailed(data_, "ITEM_DATA") && !TableFailed(data_, "WORKERS"))
      Buildings();
    if (!TableFailed(data_, "LOCALIZATION_KEY") && !TableFailed(data_, "LOCALIZATION_EN")) Localization();
  }

 private:
  void Problem(std::string text) { report_.problems.push_back(std::move(text)); }

  void Levels() {
    const auto& levels = data_.LevelData;
    if (levels.empty()) Problem("LEVELS: the table has no levels");
    size_t waves = 0;
    // Levels count from 0 without gaps: the fallback past the table relies on it.
    for (int32_t i = 0; i < static_cast<int32_t>(levels.size()); ++i)
      if (!levels.Contains(i)) Problem("LEVELS: level " + std::to_string(i) + " is missing (levels count from 0 without gaps)");
    for (const auto& [index, level] : levels) {
      const std::string where = "LEVELS: level " + std::to_string(index);
      if (level.ScWin < 0 || level.ScLose < 0) Problem(where + ": coin rewards must not be negative");
      if (level.GlyphRewardAmount < 0) Problem(where + ": glyphRewardAmount must not be negative");
      if (level.GlyphRewardAmount > 0 && level.GlyphReward.empty())
        Problem(where + ": pays glyph cards but glyphRewards names no glyph");
      std::set<std::string_view> seen;
      for (const std::string& glyph : level.GlyphReward) {
        if (!seen.insert(glyph).second) Problem(where + ": glyphRewards names " + Quote(glyph) + " twice");
        CheckGlyph(where + ", glyphRewards", glyph);
      }
      if (level.WaveData.empty()) Problem(where + ": has no waves");
      for (size_t w = 0; w < level.WaveData.size(); ++w) Wave(where + ", wave " + std::to_string(w + 1), level.WaveData[w]);
      waves += level.WaveData.size();
    }
    CardsReachEveryGlyphMet();
    report_.checked.push_back("LEVELS: " + std::to_string(levels.size()) + " levels, " + std::to_string(waves) +
                              " waves; enemies against " + std::to_string(refs_.enemyTemplateIds.size()) +
                              " enemy templates, glyphs against " + std::to_string(refs_.glyphIds.size()) + " glyphs");
  }

  // A victory's cards go to the glyphs the player has met: every glyph the waves have shown up to
  // and including the level (the glyphs drawn most would otherwise never be upgraded), and none
  // still to come (its card would wait for a glyph the player has never seen).
  void CardsReachEveryGlyphMet() {
    std::vector<std::string_view> met;
    const auto& levels = data_.LevelData;
    for (int32_t index = 0; index < static_cast<int32_t>(levels.size()); ++index) {
      const LevelData* level = levels.Find(index);
      if (!level) continue;
      for (const WaveData& wave : level->WaveData)
        for (const std::string& glyph : wave.GlyphIds)  // an unknown id is reported by the wave
          if (KnownGlyph(glyph) && std::find(met.begin(), met.end(), glyph) == met.end())
            met.push_back(glyph);
      if (level->GlyphRewardAmount <= 0) continue;
      const std::string where = "LEVELS: level " + std::to_string(index) + ": glyphRewards";
      const auto& paid = level->GlyphReward;
      for (const std::string& glyph : paid)
        if (std::find(met.begin(), met.end(), glyph) == met.end())
          Problem(where + " pays cards for " + Quote(glyph) + ", which no wave has shown by then");
      for (std::string_view glyph : met)
        if (std::find(paid.begin(), paid.end(), glyph) == paid.end())
          Problem(where + " leaves out " + Quote(std::string(glyph)) +
                  ", which the waves have shown by then (cards go to every glyph met, in order of appearance)");
    }
  }

  void Wave(const std::string& where, const WaveData& wave) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // reported too.
    if (!(wave.PowerScale > 0.0f)) Problem(where + ": powerScale must be above 0");
    if (wave.SpawnDelay < 0.0f) Problem(where + ": spawnDelay must not be negative");
    if (wave.ScDropAmountPerKill < 0) Problem(where + ": scDropAmountPerKill must not be negative");
    if (wave.EnemyPrefabs.empty()) Problem(where + ": enemyPrefabs names no enemy");
    // Counts belong to enemies by position, so both lists need the same length.
    if (wave.EnemyCount.size() != wave.EnemyPrefabs.size())
      Problem(where + ": enemyCount has " + std::to_string(wave.EnemyCount.size()) + " entries for " +
              std::to_string(wave.EnemyPrefabs.size()) + " enemyPrefabs (a missing count spawns nothing)");
    // Summed in 64 bits so that large 32-bit counts cannot overflow. Negative counts add zero
    // instead of cancelling others: 5 and -5 total 5, so the wave gets the negative count problem
    // but not the one about spawning nothing.
    int64_t total = 0;
    for (int32_t count : wave.EnemyCount) {
      if (count < 0) Problem(where + ": enemyCount must not be negative");
      total += std::max(count, 0);
    }
    // A wave without enemy names was already reported above, so it is left out here.
    if (total == 0 && !wave.EnemyPrefabs.empty()) Problem(where + ": spawns no enemy, so it can never be cleared");
    for (const std::string& enemy : wave.EnemyPrefabs)
      if (!Contains(refs_.enemyTemplateIds, enemy))
        Problem(where + ": enemy " + Quote(enemy) + " is not an enemy template (" + JoinIds(refs_.enemyTemplateIds) + ")");
    if (wave.GlyphIds.empty()) Problem(where + ": glyphIds names no glyph for the shields");
    for (const std::string& glyph : wave.GlyphIds) CheckGlyph(where + ", glyphIds", glyph);
  }

  // Every name counts as known when the definitions did not read (their own error is reported).
  bool KnownGlyph(const std::string& glyph) const { return !refs_.glyphsRead || Contains(refs_.glyphIds, glyph); }

  void CheckGlyph(const std::string& where, const std::string& glyph) {
    if (!KnownGlyph(glyph))
      Problem(where + ": " + Quote(glyph) + " is not a glyph (" + JoinIds(refs_.glyphIds) + ")");
  }

  void Tech() {
    if (data_.TechDataList.empty()) Problem("TECH: the table has no entries");
    // Collects distinct stats for the summary only; several entries may raise the same stat.
    std::set<HeroStat> stats;
    for (const TechData* tech : data_.TechDataList) {
      if (tech->Id.empty()) Problem("TECH: an entry has an empty id");
      if (tech->Cost <= 0) Problem("TECH: " + Quote(tech->Id) + " must cost more than 0 coins");
      stats.insert(tech->Stat);
    }
    report_.checked.push_back("TECH: " + std::to_string(data_.TechDataList.size()) + " entries over " +
                              std::to_string(stats.size()) + " stats");
  }

  void Items() {
    if (data_.ItemData.empty()) Problem("ITEM_DATA: the table has no items");
    for (const auto& [id, item] : data_.ItemData)
      if (id.empty()) Problem("ITEM_DATA: an item has an empty id");
    report_.checked.push_back("ITEM_DATA: " + std::to_string(data_.ItemData.size()) + " items");
  }

  void LevelXP() {
    const auto& levels = data_.LevelXPData;
    if (levels.empty()) Problem("LEVEL_XP: the table has no levels");
    // Each row's level must equal its position, so order matters as well as completeness. Levels
    // 0, 2, 1 give two problems, for the second and third rows.
    for (size_t i = 0; i < levels.size(); ++i) {
      const LevelXPData& row = levels[i];
      const std::string where = "LEVEL_XP: level " + std::to_string(row.level);
      if (row.level != static_cast<int32_t>(i))
        Problem("LEVEL_XP: row " + std::to_string(i + 1) + " is level " + std::to_string(row.level) + ", expected " +
                std::to_string(i) + " (levels count from 0 in table order)");
      // The last row is exempt, since no later row follows it. With three rows, only the
      // thresholds of rows 0 and 1 must be positive.
      if (i + 1 < levels.size() && row.xpThreshold <= 0) Problem(where + ": xpThreshold must be above 0");
      if (row.expandCircleBy < 0.0f) Problem(where + ": expandCircleBy must not be negative");
      if (!(row.resourceTimeRegeMult > 0.0f)) Problem(where + ": resourceTimeRegeMult must be above 0");
    }
    report_.checked.push_back("LEVEL_XP: " + std::to_string(levels.size()) + " player levels");
  }

  void Workers() {
    if (data_.WorkerData.empty()) Problem("WORKERS: the table has no workers");
    for (const auto& [id, worker] : data_.WorkerData) {
      if (worker.harvestCarry <= 0) Problem("WORKERS: " + Quote(id) + ": harvestCarry must be above 0");
      // The negated tests catch NaN as well as zero and negative speeds.
      if (!(worker.movementSpeed > 0.0f) || !(worker.harvestSpeed > 0.0f))
        Problem("WORKERS: " + Quote(id) + ": movementSpeed and harvestSpeed must be above 0");
    }
    report_.checked.push_back("WORKERS: " + std::to_string(data_.WorkerData.size()) + " worker kinds");
  }

  // Shared by harvest ids, orders and rewards; the caller puts the field's name into the location
  // text.
  void Item(const std::string& where, const std::string& id) {
    if (!data_.ItemData.Contains(id)) Problem(where + ": " + Quote(id) + " is not an item of ITEM_DATA");
  }

  void Buildings() {
    size_t rows = 0;
    for (const auto& [id, levels] : data_.BuildingUpgradeData) {
      rows += levels.size();
      for (size_t i = 0; i < levels.size(); ++i) {
        const BuildingUpgradeData& row = levels[i];
        const std::string where = "BUILDING_UPGRADE: " + Quote(id) + " level " + std::to_string(row.level);
        // A building's level indexes its rows; a gap would end its upgrades early.
        if (row.level != static_cast<int32_t>(i))
          Problem("BUILDING_UPGRADE: " + Quote(id) + " row " + std::to_string(i + 1) + " is level " +
                  std::to_string(row.level) + ", expected " + std::to_string(i) + " (levels count from 0 in table order)");
        if (!row.harvestId.empty()) Item(where + ", harvestId", row.harvestId);
        if (!row.unitPrefab.empty() && !data_.WorkerData.Contains(row.unitPrefab))
          Problem(where + ", unitPrefab: " + Quote(row.unitPrefab) + " is not a worker of WORKERS");
        if (row.unitCount > 0 && row.harvestId.empty())
          Problem(where + ": has worker slots but no harvestId for the workers to gather");
        if (row.unitCount > 0 && row.stackMaxSize <= 0)
          Problem(where + ": has worker slots but no stack box (stackMaxSize) to unload into");
        // A row without entries counts as full and would start its upgrade at every load; an
        // item named twice would take deliveries meant for its other entry.
        if (row.orders.empty()) Problem(where + ": the order has no entries");
        if (row.unlockLevel != levels.front().unlockLevel)
          Problem(where + ": unlockLevel " + std::to_string(row.unlockLevel) + " differs from level 0's " +
                  std::to_string(levels.front().unlockLevel));
        for (size_t k = 0; k < row.orders.size(); ++k) {
          const Order& order = row.orders[k];
          for (size_t j = 0; j < k; ++j)
            if (row.orders[j].itemId == order.itemId) Problem(where + ", order: names " + Quote(order.itemId) + " twice");
          Item(where + ", order", order.itemId);
          if (order.targetAmount <= 0) Problem(where + ", order: " + Quote(order.itemId) + " must ask for more than 0");
        }
        for (const RewardMap& reward : row.rewards) {
          Item(where + ", rewards", reward.id);
          if (reward.amount <= 0) Problem(where + ", rewards: " + Quote(reward.id) + " must pay more than 0");
        }
        if (row.upgradeTime < 0) Problem(where + ": upgradeTime must not be negative");
      }
    }
    report_.checked.push_back("BUILDING_UPGRADE: " + std::to_string(data_.BuildingUpgradeData.size()) + " buildings, " +
                              std::to_string(rows) + " levels, " + std::to_string(data_.BuildingSlotData.size()) +
                              " with worker slots; items against ITEM_DATA, workers against WORKERS");
  }

  void Localization() {
    size_t names = 0;
    for (const auto& [id, levels] : data_.BuildingUpgradeData)
      for (const BuildingUpgradeData& row : levels) {
        ++names;
        if (!data_.LocalizationData.contains(row.name))
          Problem("BUILDING_UPGRADE: " + Quote(id) + " level " + std::to_string(row.level) + ": name " +
                  Quote(row.name) + " has no localized text");
      }
    // Every stat in kAllHeroStats needs a text under "StatDesc." plus its member name, for example
    // "StatDesc.Luck". A new stat therefore needs a new localization key.
    for (HeroStat stat : kAllHeroStats) {
      std::string key = "StatDesc." + std::string(HeroStatName(stat));
      if (!data_.LocalizationData.contains(key)) Problem("Localization: " + Quote(key) + " has no text");
    }
    // The empty test comes first because front and back need at least one character. A trailing
    // line feed is looked for because entries are cut only at a line feed followed by a record
    // separator, so a plain line break ending a key file stays on its last key.
    for (const auto& [key, text] : data_.LocalizationData)
      if (key.empty() || key.front() == ' ' || key.back() == ' ' || key.back() == '\n')
        Problem("Localization: key " + Quote(key) + " is empty or has surrounding white space");
    report_.checked.push_back("Localization: " + std::to_string(data_.LocalizationData.size()) +
                              " texts; building names and stat descriptions found");
  }

  const DataLoader& data_;
  const DataReferences& refs_;
  DataCheckReport& report_;
};

}  // namespace

DataReferences DesignReferences() {
  DataReferences references{{}, {"melee", "range", "armored", "cycle", "ghost", "boss"}};
  const ConfigLibrary& library = ConfigLibrary::Instance();
  for (const ConfigError& error : library.LoadErrors())
    if (error.source() == ConfigLibrary::SourceName("Glyphs")) references.glyphsRead = false;
  const GameConfig* config = library.gameConfig.get();
  if (config)
    for (const auto& glyph : config->ListenedGlyphs)
      if (glyph && std::find(references.glyphIds.begin(), references.glyphIds.end(), glyph->Id) == references.glyphIds.end())
        references.glyphIds.push_back(glyph->Id);
  return references;
}

void CheckTables(const DataLoader& data, const DataReferences& references, DataCheckReport& report) {
  Checker(data, references, report).Run();
}

namespace {

// The placeholder indices a text uses ("{0} and {1:N2}" -> {0, 1}); "{{" is a literal brace.
std::set<int> Placeholders(std::string_view text) {
  // A set ignores order and repetition, so a translation may move a placeholder or use it twice
  // and still compare equal.
  std::set<int> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    // Digits are read only while the index is below 1000, which keeps the int from overflowing.
    // "{12345}" stops at 1234 with a digit next, so it is not recorded.
    size_t j = i + 1;
    int index = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index < 1000) index = index * 10 + (text[j++] - '0');
    // At least one digit and a closing brace, colon or comma are required. "{}", "{name}" and an
    // unfinished "{12" are taken as plain text.
    if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':' || text[j] == ',')) found.insert(index);
  }
  return found;
}

// Changes ASCII letters only, whatever the locale, so "de" becomes "DE" and the file looked up is
// LOCALIZATION_DE.
std::string UpperCode(std::string_view code) {
  std::string upper(code);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace

void CheckLanguageFiles(const std::vector<std::string>& languageCodes, const DataLoader::TextSource& source,
                        DataCheckReport& report) {
  // An empty source function falls back to the game's resources; a given one is asked for the key
  // file and all language files.
  auto read = [&](const std::string& path) { return source ? source(path) : eng::Resources::LoadText(path); };
  const std::string keyPath = FillPath(DataLoader::locDataPath, "LOCALIZATION_KEY");
  const std::optional<std::string> keyText = read(keyPath);
  if (!keyText) return;  // the table check reports the missing key file
  const std::vector<std::string> keys = CSVReader::ReadPreprocessedArray(*keyText);
  std::vector<std::string> reference;  // the first language's texts
  std::string referenceCode;
  size_t checked = 0;
  for (const std::string& code : languageCodes) {
    const std::string path = FillPath(DataLoader::locDataPath, "LOCALIZATION_" + UpperCode(code));
    const std::optional<std::string> text = read(path);
    if (!text) continue;  // a language without a file is reported with the configuration
    ++checked;
    const std::vector<std::string> texts = CSVReader::ReadPreprocessedArray(*text);
    // Texts belong to keys by position alone, so a count mismatch leaves keys or texts without a
    // partner. With 5 keys and 3 texts, keys[3], the fourth key, is the first without a text.
    if (texts.size() < keys.size()) {
      report.problems.push_back(path + ": " + std::to_string(texts.size()) + " entries, but " + keyPath + " has " +
                                std::to_string(keys.size()) + "; the first key without a text is " +
                                Quote(keys[texts.size()]));
    } else if (texts.size() > keys.size()) {
      // Entries are counted from 1 in the message: with 5 keys and 7 texts, those from entry 6 on
      // have no key.
      report.problems.push_back(path + ": " + std::to_string(texts.size()) + " entries, but " + keyPath + " has " +
                                std::to_string(keys.size()) + "; the texts from entry " + std::to_string(keys.size() + 1) +
                                " on have no key");
    }
    // The first language file found becomes the reference and is not compared with itself, so the
    // order of the codes decides which language the others are measured against. A parsed file has
    // at least one entry, so this branch runs once.
    if (reference.empty()) {
      reference = texts;
      referenceCode = code;
      continue;
    }
    // The counts may differ even after being reported, so only positions present in all three
    // lists are compared, which keeps every index in range.
    const size_t n = std::min({keys.size(), texts.size(), reference.size()});
    for (size_t i = 0; i < n; ++i)
      if (Placeholders(texts[i]) != Placeholders(reference[i]))
        report.problems.push_back(path + ", key " + Quote(keys[i]) + ": the text's placeholders differ from the " +
                                  referenceCode + " text " + Quote(reference[i]));
  }
  report.checked.push_back("Localization: " + std::to_string(checked) + " language files against the " +
                           std::to_string(keys.size()) + " keys");
}

DataCheckReport CheckGameData(DataLoader::TextSource source, const DataReferences& references) {
  DataCheckReport report;
  // The loader lives only for this call, and the report keeps its own strings, so it stays usable
  // after the tables are gone.
  DataLoader data(DataLoader::CheckEveryTable{}, std::string(DataLoader::kGameDataSheet), std::move(source));
  // Load errors go in first, ahead of the problems found by the table checks that rely on what did
  // load.
  for (const DataError& error : data.LoadErrors()) report.problems.push_back(error.what());
  CheckTables(data, references, report);
  // The configuration assets (assets/Config) join this check once they are loaded: load them
  // here, report their errors, and check the ids they define against the tables.
  return report;
}

}  // namespace game

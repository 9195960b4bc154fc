#include "game/data/config_check.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/platform/resources.h"
#include "game/data/audio_config.h"
#include "game/data/context_ui_config.h"
#include "game/data/csv_reader.h"
#include "game/data/data_loader.h"
#include "game/data/dialog_data_manager.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/data/vfx_config.h"
#include "game/data/glyph_config.h"

namespace game {

namespace {

// Matches on the full source name, such as "Config/Glyphs.json", because that is what a
// ConfigError carries.
bool FileFailed(const ConfigLibrary& library, std::string_view fileName) {
  const std::string source = ConfigLibrary::SourceName(fileName);
  for (const ConfigError& error : library.LoadErrors())
    if (error.source() == source) return true;
  return false;
}

// Works on lists that hold their entries by value. Repeated ids merge, so the size of the set is
// the number of distinct ids.
template <class Map>
std::set<std::string> IdsOf(const std::vector<Map>& entries) {
  std::set<std::string> ids;
  for (const auto& entry : entries) ids.insert(entry.id);
  return ids;
}

// An empty id means that nothing is named and passes; any other must be in `defined`. The caller
// makes sure that the defining asset was read, since against an empty set each name would be
// reported.
void CheckNamed(DataCheckReport& report, const std::set<std::string>& defined, const char* asset, const char* field,
                const std::string& id) {
  if (!id.empty() && !defined.count(id))
    report.problems.push_back(ConfigLibrary::SourceName("GameConfig") + ", key \"" + field + "\": \"" + id +
                              "\" is not an id of " + asset);
}

// Glyph ids are save-key suffixes and names in the tables: lower-case letters, digits and "_".
bool IsGlyphId(const std::string& id) {
  if (id.empty()) return false;
  // Plain ASCII ranges, whatever the locale: "fire_2" passes, "Fire" and "fire-2" do not.
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

void CheckGlyphs(const GameConfig& config, DataCheckReport& report) {
  const std::string where = ConfigLibrary::SourceName("Glyphs");
  auto problem = [&](size_t index, const std::string& id, const std::string& text) {
    report.problems.push_back(where + ", key \"ListenedGlyphs[" + std::to_string(index) + "]\" (\"" + id + "\"): " + text);
  };
  if (config.ListenedGlyphs.empty()) report.problems.push_back(where + ": no glyph is listed");
  int swipes = 0;
  for (size_t i = 0; i < config.ListenedGlyphs.size(); ++i) {
    const GlyphConfig& glyph = *config.ListenedGlyphs[i];
    if (!IsGlyphId(glyph.Id)) problem(i, glyph.Id, "an id is lower-case letters, digits and \"_\"");
    if (glyph.BaseDamage < 1) problem(i, glyph.Id, "BaseDamage must be at least 1");
    if (!(glyph.MaxConfidence > 0.0f)) problem(i, glyph.Id, "MaxConfidence must be above 0");
    if (glyph.IsSwipe()) {
      ++swipes;
      if (glyph.Points[0] == glyph.Points[1]) problem(i, glyph.Id, "a swipe's two points must differ (they give its direction)");
    } else {
      if (std::all_of(glyph.Points.begin(), glyph.Points.end(), [&](const eng::Vec2& p) { return p == glyph.Points[0]; }))
        problem(i, glyph.Id, "the points of a shape are all the same, so there is no shape to trace or match");
      if (!(glyph.MinConfidence > 0.0f)) problem(i, glyph.Id, "MinConfidence must be above 0");
      if (glyph.MinConfidence > glyph.MaxConfidence) problem(i, glyph.Id, "MinConfidence is above MaxConfidence");
      if (!(glyph.RotationTolerance > 0.0f && glyph.RotationTolerance <= 180.0f))
        problem(i, glyph.Id, "RotationTolerance must be above 0 and at most 180 degrees");
    }
  }
  report.checked.push_back(where + ": " + std::to_string(config.ListenedGlyphs.size()) + " glyphs (" +
                           std::to_string(swipes) + " swipes)");
}

// Every page names texts that exist: a missing key would show as the key itself, or as an empty
// page a player must tap through.
void CheckDialogs(const DialogDataManager& dialogs, const ConfigLibrary::TextSource& source, DataCheckReport& report) {
  const std::string where = ConfigLibrary::SourceName("DialogDataManager");
  std::set<std::string> keys;
  // If the key file is missing the set stays empty, and each non-empty title and description is
  // then reported.
  if (std::optional<std::string> keyText = source(FillPath(DataLoader::locDataPath, "LOCALIZATION_KEY")))
    for (std::string& key : CSVReader::ReadPreprocessedArray(*keyText)) keys.insert(std::move(key));
  size_t pages = 0;
  for (const DialogData& dialog : dialogs.DialogDatas) {
    if (dialog.Texts.empty()) report.problems.push_back(where + ": the dialog \"" + dialog.Id + "\" has no pages");
    for (const DialogText& page : dialog.Texts) {
      ++pages;
      // An empty title or description is allowed, so a page may have one without the other.
      for (const std::string* key : {&page.Title, &page.Description})
        if (!key->empty() && !keys.count(*key))
          report.problems.push_back(where + ": the dialog \"" + dialog.Id + "\" names the text \"" + *key +
                                    "\", which is not a localization key");
    }
  }
  report.checked.push_back(where + ": " + std::to_string(dialogs.DialogDatas.size()) + " dialogs, " +
                           std::to_string(pages) + " pages");
}

}  // namespace

void CheckConfigAssets(DataCheckReport& report, const ConfigLibrary::TextSource& given) {
  const ConfigLibrary::TextSource source =
      given ? given : ConfigLibrary::TextSource([](const std::string& path) { return eng::Resources::LoadText(path); });
  ConfigLibrary library;
  library.Load(source);
  for (const ConfigError& error : library.LoadErrors()) report.problems.push_back(error.what());

  std::set<std::string> prefabIds, vfxIds, audioIds;
  if (!FileFailed(library, "PrefabConfig")) {
    prefabIds = IdsOf(library.prefabConfig->prefabs);
    for (const PrefabMap& entry : library.prefabConfig->prefabs)
      if (entry.prefabs.empty())
        report.problems.push_back(ConfigLibrary::SourceName("PrefabConfig") + ": \"" + entry.id + "\" lists no templates");
    report.checked.push_back(ConfigLibrary::SourceName("PrefabConfig") + ": " + std::to_string(prefabIds.size()) +
                             " object template ids");
  }
  if (!FileFailed(library, "VFXConfig")) {
    vfxIds = IdsOf(library.vfxConfig->map);
    for (const VFXMap& entry : library.vfxConfig->map)
      if (entry.prefabs.empty())
        report.problems.push_back(ConfigLibrary::SourceName("VFXConfig") + ": \"" + entry.id + "\" lists no templates");
    report.checked.push_back(ConfigLibrary::SourceName("VFXConfig") + ": " + std::to_string(vfxIds.size()) + " effect ids");
  }
  if (!FileFailed(library, "ContextUIConfig"))
    report.checked.push_back(ConfigLibrary::SourceName("ContextUIConfig") + ": " +
                             std::to_string(library.contextUIConfig->map.size()) + " panel ids");
  if (!FileFailed(library, "AudioConfig")) {
    for (const auto& entry : library.audioConfig->AudioClips) audioIds.insert(entry->id);
    report.checked.push_back(ConfigLibrary::SourceName("AudioConfig") + ": " + std::to_string(audioIds.size()) + " sound ids");
  }
  if (!FileFailed(library, "DialogDataManager")) CheckDialogs(*library.dialogDataManager, source, report);
  if (!FileFailed(library, "Glyphs")) CheckGlyphs(*library.gameConfig, report);
  if (FileFailed(library, "GameConfig")) return;

  const GameConfig& config = *library.gameConfig;
  const bool prefabsRead = !FileFailed(library, "PrefabConfig");
  const bool vfxRead = !FileFailed(library, "VFXConfig");
  const bool audioRead = !FileFailed(library, "AudioConfig");
  if (prefabsRead) {
    CheckNamed(report, prefabIds, "PrefabConfig", "PlayerMountedPrefab", config.PlayerMountedPrefab);
    CheckNamed(report, prefabIds, "PrefabConfig", "PlayerNotMountedPrefab", config.PlayerNotMountedPrefab);
    CheckNamed(report, prefabIds, "PrefabConfig", "ArrowIndicatorPrefab", config.ArrowIndicatorPrefab);
  }
  if (vfxRead) {
    CheckNamed(report, vfxIds, "VFXConfig", "HighlightVFX", config.HighlightVFX);
    CheckNamed(report, vfxIds, "VFXConfig", "BuildingSmokeVFX", config.BuildingSmokeVFX);
    CheckNamed(report, vfxIds, "VFXConfig", "BuildingConstructionVFX", config.BuildingConstructionVFX);
    CheckNamed(report, vfxIds, "VFXConfig", "BuildingConstructionDoneVFX", config.BuildingConstructionDoneVFX);
  }
  if (audioRead) {
    CheckNamed(report, audioIds, "AudioConfig", "HighlightSFX", config.HighlightSFX);
    CheckNamed(report, audioIds, "AudioConfig", "HelloSFX", config.HelloSFX);
    CheckNamed(report, audioIds, "AudioConfig", "ContructionSFX", config.ContructionSFX);
  }

  // The first language is the fallback, so there must be one, and each needs its texts.
  const std::string where = ConfigLibrary::SourceName("GameConfig");
  if (config.Languages.empty()) report.problems.push_back(where + ", key \"Languages\": no language is listed");
  std::set<std::string> codes;
  for (const LanguageDefinition& language : config.Languages) {
    if (!codes.insert(language.Code).second)
      report.problems.push_back(where + ", key \"Languages\": the code \"" + language.Code + "\" is listed twice");
    const std::string file = FillPath(DataLoader::locDataPath, "LOCALIZATION_" + language.Code);
    if (!source(file)) report.problems.push_back(where + ", key \"Languages\": " + language.Name + " has no text file " + file);
  }
  std::vector<std::string> languageCodes;
  for (const LanguageDefinition& language : config.Languages) languageCodes.push_back(language.Code);
  CheckLanguageFiles(languageCodes, source, report);
  std::set<HeroStat> stats;
  for (const StatMap& entry : config.StartingHeroStats)
    if (!stats.insert(entry.HeroStat).second)
      report.problems.push_back(where + ", key \"StartingHeroStats\": " + std::string(HeroStatName(entry.HeroStat)) +
                                " is listed twice (only the first counts)");
  if (!config.GetStartingHeroStat(HeroStat::HP))
    report.problems.push_back(where + ", key \"StartingHeroStats\": has no HP entry (the hero's starting health)");
  // The base world's harvest, attack and wall queries run with these masks.
  const std::pair<const char*, uint32_t> masks[] = {{"HarvestableLayer", config.HarvestableLayer},
                                                    {"EnemyLayer", config.EnemyLayer},
                                                    {"EnvironmentWallLayer", config.EnvironmentWallLayer}};
  for (const auto& [key, mask] : masks)
    if (mask == 0)
      report.problems.push_back(where + ", key \"" + key + "\": names no layer (its queries would find nothing)");
  if (!(config.HeroTakeDamageDistance > 0.0f))
    report.problems.push_back(where + ", key \"HeroTakeDamageDistance\": must be above 0 (melee units attack from within it)");
  report.checked.push_back(where + ": " + std::to_string(config.StartingHeroStats.size()) + " starting stats, " +
                           std::to_string(config.StatDatas.size()) + " stat presentations, " +
                           std::to_string(config.SkillChoiceDrops.size()) + " skill boosts, " +
                           std::to_string(config.Languages.size()) + " languages");
}

}  // namespace game

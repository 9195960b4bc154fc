#include "game/data/config_library.h"

#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/core/player_data.h"
#include "game/data/audio_config.h"
#include "game/data/config_reader.h"
#include "game/data/context_ui_config.h"
#include "game/data/data_loader.h"
#include "game/data/dialog_data_manager.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/data/vfx_config.h"
#include "game/data/glyph_config.h"

namespace game {

namespace {

// The wallet's ad pacing reads the current scene's GameConfig.
const AdPacing* PacingOfGameConfig() {
  // One static object is refilled on each call, so a caller sees the values of the moment and must
  // not expect an earlier result to stay unchanged.
  static AdPacing pacing;
  const GameConfig* config = GameConfig::Instance();
  if (!config) return nullptr;
  pacing.StartAdFreeGameplayTime = config->StartAdFreeGameplayTime;
  pacing.SessionAdFreeGameplayTime = config->SessionAdFreeGameplayTime;
  pacing.AdFreeGameplayInterval = config->AdFreeGameplayInterval;
  return &pacing;
}

// Returns a usable asset whatever happens to the file. Exceptions other than ConfigError are not
// caught and end the load.
template <class T>
std::shared_ptr<T> LoadAsset(const ConfigLibrary::TextSource& source, std::string_view fileName,
                             std::vector<ConfigError>& errors) {
  const std::string sourceName = ConfigLibrary::SourceName(fileName);
  std::optional<std::string> text = source(FillPath(ConfigLibrary::CONFIG_PATH, fileName));
  std::shared_ptr<T> asset;
  try {
    // Thrown so that a missing file takes the same path as a malformed one: log, record, default.
    if (!text) throw ConfigError(sourceName, "", "the file is missing");
    asset = ReadConfigAsset<T>(*text, sourceName);
  } catch (const ConfigError& e) {
    eng::Log::Error(e.what());
    errors.push_back(e);
    // A new object rather than a partly filled one, so a file counts completely or not at all.
    asset = std::make_shared<T>();
  }
  asset->name = std::string(fileName);
  return asset;
}

// The glyph definitions have a file of their own (the point lists are long); they become
// GameConfig::ListenedGlyphs, in file order. A file that does not read leaves no glyphs.
void LoadGlyphs(const ConfigLibrary::TextSource& source, GameConfig& config, std::vector<ConfigError>& errors) {
  const std::string sourceName = ConfigLibrary::SourceName("Glyphs");
  std::optional<std::string> text = source(FillPath(ConfigLibrary::CONFIG_PATH, "Glyphs"));
  std::vector<std::shared_ptr<GlyphConfig>> glyphs;
  try {
    if (!text) throw ConfigError(sourceName, "", "the file is missing");
    ReadConfigText(*text, sourceName, [&glyphs](ConfigReader& reader) {
      reader.ReadObjects("ListenedGlyphs", [&glyphs](ConfigReader& item) {
        auto glyph = std::make_shared<GlyphConfig>();
        glyph->Read(item);
        glyphs.push_back(std::move(glyph));
      });
    });
  } catch (const ConfigError& e) {
    eng::Log::Error(e.what());
    errors.push_back(e);
    // Glyphs read before the error are dropped too: if the third is bad, the first two do not
    // stay.
    glyphs.clear();
  }
  config.ListenedGlyphs = std::move(glyphs);
}

}  // namespace

const std::vector<std::string>& ConfigLibrary::FileNames() {
  static const std::vector<std::string> names = {"GameConfig", "PrefabConfig", "VFXConfig", "ContextUIConfig",
                                                 "AudioConfig", "DialogDataManager", "Glyphs"};
  return names;
}

std::string ConfigLibrary::SourceName(std::string_view fileName) {
  return FillPath(CONFIG_PATH, fileName) + ".json";
}

void ConfigLibrary::Initialize() {
  Load({});
  // Hands over the function, not a value, so the pacing is looked up at each call.
  PlayerData::gameConfig = &PacingOfGameConfig;
}

// Can be called again: the errors start afresh and each asset is replaced by a new object, so
// pointers taken earlier keep the old data.
void ConfigLibrary::Load(const TextSource& given) {
  const TextSource source = given ? given : TextSource([](const std::string& path) { return eng::Resources::LoadText(path); });
  loadErrors_.clear();
  gameConfig = LoadAsset<GameConfig>(source, "GameConfig", loadErrors_);
  // Must follow the GameConfig load, because the glyphs are written into that object.
  LoadGlyphs(source, *gameConfig, loadErrors_);
  prefabConfig = LoadAsset<PrefabConfig>(source, "PrefabConfig", loadErrors_);
  vfxConfig = LoadAsset<VFXConfig>(source, "VFXConfig", loadErrors_);
  contextUIConfig = LoadAsset<ContextUIConfig>(source, "ContextUIConfig", loadErrors_);
  audioConfig = LoadAsset<AudioConfig>(source, "AudioConfig", loadErrors_);
  dialogDataManager = LoadAsset<DialogDataManager>(source, "DialogDataManager", loadErrors_);
}

// Glyphs has a file name but no entry here, as its content travels inside gameConfig.
std::vector<std::shared_ptr<ScriptableObject>> ConfigLibrary::SceneAssets() const {
  return {gameConfig, prefabConfig, vfxConfig, contextUIConfig, audioConfig, dialogDataManager};
}

}  // namespace game

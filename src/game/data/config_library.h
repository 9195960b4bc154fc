// ConfigLibrary: the game's configuration assets, read once from "Config/<name>.json" and shared
// by every scene, whose ScriptableInstance lists them (SceneAssets()).
//
// A file that is missing or does not read leaves its asset as a new one, with the defaults; the
// ConfigError is logged and kept in LoadErrors(), and `--check-data` reports it. The shipped files
// must load cleanly (the test suite runs the check).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/scriptable_object.h"
#include "game/core/singleton.h"
#include "game/data/config_error.h"

namespace game {

class AudioConfig;
class ContextUIConfig;
class DialogDataManager;
class GameConfig;
class PrefabConfig;
class VFXConfig;

class ConfigLibrary : public Singleton<ConfigLibrary> {
 public:
  static constexpr std::string_view CONFIG_PATH = "Config/{0}";
  // Reads a text resource by path (without extension); nullopt when there is none.
  using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

  std::shared_ptr<GameConfig> gameConfig;
  std::shared_ptr<PrefabConfig> prefabConfig;
  std::shared_ptr<VFXConfig> vfxConfig;
  std::shared_ptr<ContextUIConfig> contextUIConfig;
  std::shared_ptr<AudioConfig> audioConfig;
  std::shared_ptr<DialogDataManager> dialogDataManager;

  // Loads from the game's resources.
  void Initialize() override;
  // Loads every asset again from `source` (the game's resources when null).
  void Load(const TextSource& source);

  const std::vector<ConfigError>& LoadErrors() const { return loadErrors_; }
  bool LoadedCleanly() const { return loadErrors_.empty(); }

  // The assets in the order a scene's ScriptableInstance searches them.
  std::vector<std::shared_ptr<ScriptableObject>> SceneAssets() const;

  // The file names the library reads, without extension ("GameConfig", ...).
  static const std::vector<std::string>& FileNames();
  // "Config/GameConfig.json": how errors name the file.
  static std::string SourceName(std::string_view fileName);

 private:
  std::vector<ConfigError> loadErrors_;
};

}  // namespace game

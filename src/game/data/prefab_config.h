// PrefabConfig: object templates by id. Initialize() (run by the scene's ScriptableInstance)
// copies the asset's entries into a cache shared by every PrefabConfig, where a later entry of an
// id replaces an earlier one; the cache is never emptied, so entries of an earlier scene's asset
// stay until replaced.
//
//   if (auto prefab = PrefabConfig::GetPrefab("melee")) eng::Instantiate(*prefab, position, rotation);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "game/core/scriptable_object.h"
#include "game/core/static_scriptable.h"

namespace game {

class ConfigReader;

struct PrefabMap {
  std::string id;
  std::vector<std::shared_ptr<const eng::Prefab>> prefabs;
};

class PrefabConfig : public StaticScriptable<PrefabConfig>, public IRequiresInitScriptable {
 public:
  std::vector<PrefabMap> prefabs;

  void Initialize() override;

  // A template drawn uniformly at random from the id's list. Null, with the error
  // "Can't find prefab id or prefab reference : <id>" logged, when the id is unknown or its list
  // is empty.
  static std::shared_ptr<const eng::Prefab> GetPrefab(std::string_view id);

  // Reads "prefabs": [{ "id": ..., "prefabs": [template ids] }]. Throws ConfigError.
  void Read(ConfigReader& reader);
};

}  // namespace game

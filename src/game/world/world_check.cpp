#include "game/world/world_check.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/data/config_library.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/world/attack_check.h"
#include "game/world/highlightable_object.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_spawner_controller.h"

namespace game {

void CheckPlayerSpawner(DataCheckReport& report, const PlayerSpawnerController& spawner, const std::string& scene) {
  const std::string where = scene + ": PlayerSpawnerController";
  if (spawner.PlayerSpawnPoints.empty())
    report.problems.push_back(where + ": PlayerSpawnPoints is empty (the avatar would have nowhere to start)");
  for (size_t i = 0; i < spawner.PlayerSpawnPoints.size(); ++i)
    if (!spawner.PlayerSpawnPoints[i].Get())
      report.problems.push_back(where + ": PlayerSpawnPoints[" + std::to_string(i) + "] is missing");
  report.checked.push_back(where + ": " + std::to_string(spawner.PlayerSpawnPoints.size()) + " spawn points");
}

void CheckBaseWorldConfig(DataCheckReport& report, const GameConfig& config, const PrefabConfig& prefabs) {
  const std::string where = ConfigLibrary::SourceName("GameConfig");
  if (!eng::SceneManager::Find(config.BaseWorldScene))
    report.problems.push_back(where + ": BaseWorldScene \"" + config.BaseWorldScene + "\" is not a scene of the game");
  for (const auto& [field, id] : {std::pair<const char*, const std::string*>{"PlayerNotMountedPrefab", &config.PlayerNotMountedPrefab},
                                  {"PlayerMountedPrefab", &config.PlayerMountedPrefab}}) {
    const std::string at = where + ": " + field + " \"" + *id + "\"";
    const PrefabMap* entry = nullptr;
    for (const PrefabMap& e : prefabs.prefabs)
      if (e.id == *id) entry = &e;
    if (!entry || entry->prefabs.empty()) {
      report.problems.push_back(at + " is not an object template of " + ConfigLibrary::SourceName("PrefabConfig"));
      continue;
    }
    for (const auto& prefab : entry->prefabs) {
      if (!prefab || !*prefab) continue;
      eng::GameObject* go = eng::Instantiate(*prefab);
      if (!go) continue;
      if (!go->GetComponent<PlayerController>()) report.problems.push_back(at + ": the avatar has no PlayerController");
      if (!go->GetComponent<NPCController>()) report.problems.push_back(at + ": the avatar has no NPCController");
      if (field == std::string("PlayerMountedPrefab") && !go->GetComponent<HighlightableObject>())
        report.problems.push_back(at + ": the mounted avatar needs a HighlightableObject (the camera presents it)");
      if (const HPController* health = go->GetComponent<HPController>(); health && health->DestroyIfDead)
        report.problems.push_back(at + ": the avatar's HPController must not have DestroyIfDead (the spawner replaces it)");
      CheckAvatarAttacks(report, *go, at);
      eng::DestroyImmediate(go);
    }
  }
  report.checked.push_back(where + ": the base world \"" + config.BaseWorldScene + "\" and its avatar templates");
}

}  // namespace game

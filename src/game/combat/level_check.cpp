/*
 * Tests level data and the combat scene's controller, and writes the findings into the caller's
 * report. Each failed condition adds a line to problems, and a check that runs to its end adds a
 * summary to checked. The wave check first gathers the ids that build units, then holds the
 * enemies of each wave against that set.
 */
#include "game/combat/level_check.h"

#include <set>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/combat/level_controller.h"
#include "game/combat/unit_controller.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/prefab_config.h"

namespace game {

void CheckWaveEnemies(DataCheckReport& report, const PrefabConfig& prefabs, const DataLoader& levels) {
  std::set<std::string> units;
  for (const PrefabMap& entry : prefabs.prefabs) {
    // An entry without prefabs must start as false, because the loop below would never clear it.
    bool isUnit = !entry.prefabs.empty();
    for (const auto& prefab : entry.prefabs) {
      eng::GameObject* go = prefab && *prefab ? eng::Instantiate(*prefab) : nullptr;
      isUnit = isUnit && go && go->GetComponent<UnitController>();
      // Each trial object is removed before the next one is built.
      if (go) eng::DestroyImmediate(go);
    }
    if (isUnit) units.insert(entry.id);
  }
  for (const auto& [index, level] : levels.LevelData) {
    for (size_t w = 0; w < level.WaveData.size(); ++w) {
      const WaveData& wave = level.WaveData[w];
      for (size_t i = 0; i < wave.EnemyPrefabs.size(); ++i) {
        // A missing or zero count sends nobody, as in LevelController::StartWave, so an unknown id
        // there is not reported.
        const bool sent = i < wave.EnemyCount.size() && wave.EnemyCount[i] > 0;
        if (sent && !units.contains(wave.EnemyPrefabs[i]))
          report.problems.push_back("LEVELS: level " + std::to_string(index) + ", wave " + std::to_string(w + 1) +
                                    ": \"" + wave.EnemyPrefabs[i] + "\" is not a unit template of " +
                                    ConfigLibrary::SourceName("PrefabConfig"));
      }
    }
  }
  report.checked.push_back("LEVELS: enemies against " + std::to_string(units.size()) + " unit templates");
}

void CheckLevelController(DataCheckReport& report, const LevelController* level, const std::string& scene) {
  if (!level) {
    report.problems.push_back(scene + ": no LevelController, so the scene cannot run a level");
    return;
  }
  const std::string where = scene + ", LevelController: ";
  int lanes = 0;
  for (const auto& lane : level->Lanes) lanes += lane.Get() ? 1 : 0;
  if (lanes == 0) report.problems.push_back(where + "Lanes names no spawn anchor, so no enemy can appear");
  // Three entries with one missing object count as 2 lanes, which differs from the size of 3.
  if (lanes != static_cast<int>(level->Lanes.size())) report.problems.push_back(where + "Lanes holds a missing object");
  if (!level->MountainDecor.Get()) report.problems.push_back(where + "MountainDecor is not set, so waves cannot scroll in");
  report.checked.push_back(where + std::to_string(lanes) + " lanes");
}

}  // namespace game

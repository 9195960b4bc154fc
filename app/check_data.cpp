#include "check_data.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/audio/sound_library.h"
#include "content/scenes/upgrade_panels.h"
#include "content/scenes/battlefield.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/level_end_panels.h"
#include "content/scenes/island_props.h"
#include "content/scenes/island_town.h"
#include "game/baseui/building_panel_check.h"
#include "game/data/context_ui_config.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/resources.h"
#include "game/baseui/context_panel_check.h"
#include "game/combat/combat_template_check.h"
#include "game/combat/level_check.h"
#include "game/data/config_check.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/prefab_config.h"
#include "game/data/data_check.h"
#include "game/world/player_spawner_controller.h"
#include "game/world/world_check.h"
#include "game/data/game_config.h"
#include "game/economy/building_block_check.h"
#include "game/economy/stack_box_check.h"
#include "game/economy/worker_check.h"
#include "game/economy/building_check.h"
#include "game/economy/reachability_check.h"
#include "game/economy/selection_check.h"
#include "game/world/enemy_check.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvest_check.h"
#include "game/world/circle_inclusion_highlight_controller.h"
#include "game/world/inclusion_check.h"
#include "game/world/unique_id_check.h"
#include "game/core/unique_id.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace app {

namespace {

// The whole island as its scene builds it, read before it wakes: the saved-state ids of
// everything placed on it, and its inclusion objects.
void CheckWholeIsland(game::DataCheckReport& report, const game::DataLoader& data, const game::GameConfig* config) {
  std::unordered_set<const eng::GameObject*> earlier;
  for (const auto& go : eng::Runtime::Get().objects()) earlier.insert(go.get());
  eng::ConstructionScope scope;
  content::BuildIsland();
  std::vector<eng::GameObject*> built;
  for (const auto& go : eng::Runtime::Get().objects())
    if (!earlier.count(go.get())) built.push_back(go.get());
  std::vector<const game::UniqueID*> ids;
  std::vector<const game::CircleInclusionHighlightController*> inclusions;
  for (eng::GameObject* go : built) {
    if (const game::UniqueID* uid = go->GetComponent<game::UniqueID>()) ids.push_back(uid);
    if (const auto* inclusion = go->GetComponent<game::CircleInclusionHighlightController>()) inclusions.push_back(inclusion);
  }
  game::CheckUniqueIDs(report, content::kBaseWorldScene, ids);
  game::CheckInclusionScene(report, content::kBaseWorldScene, inclusions, data);
  std::vector<const game::EnemyGroupController*> groups;
  for (eng::GameObject* go : built)
    if (const auto* group = go->GetComponent<game::EnemyGroupController>()) groups.push_back(group);
  game::CheckEnemyGroups(report, content::kBaseWorldScene, groups, data, config);
  // Nothing of it may wake (the spawner would spawn, the music would play).
  for (eng::GameObject* go : built)
    if (!go->transform()->parent()) go->SetActive(false);
}

// The panels the base world's templates ask for, from a build of each.
void CheckTemplatePanels(game::DataCheckReport& report, const game::PrefabConfig& prefabs, const game::ContextUIConfig& panels) {
  int attachers = 0;
  for (const game::PrefabMap& entry : prefabs.prefabs)
    for (const auto& prefab : entry.prefabs) {
      if (!prefab || !*prefab) continue;
      eng::GameObject* go = eng::Instantiate(*prefab);
      if (!go) continue;
      attachers += game::CheckContextPanelAttachers(report, game::ConfigLibrary::SourceName("PrefabConfig") + ": \"" + entry.id + "\"", *go, panels);
      eng::DestroyImmediate(go);
    }
  report.checked.push_back(game::ConfigLibrary::SourceName("PrefabConfig") + ": " + std::to_string(attachers) + " panel attachers");
}

}  // namespace

int RunDataCheckIfAsked(int argc, char** argv) {
  bool asked = false;
  for (int i = 1; i < argc; ++i) asked = asked || std::strcmp(argv[i], "--check-data") == 0;
  if (!asked) return -1;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--assets-dir") == 0) eng::Resources::SetRoot(argv[i + 1]);

  std::printf("Checking game data and configuration in %s\n", eng::Resources::root().c_str());
  // The report lists every load error itself; the log would print each one twice.
  const bool printing = eng::Log::printEnabled;
  eng::Log::printEnabled = false;
  game::DataCheckReport report = game::CheckGameData();
  // The audio configuration names the synthesised clips by path.
  content::RegisterGameSounds();
  game::CheckConfigAssets(report);
  {
    // The templates are read from a build of each, against the shipped waves.
    game::ConfigLibrary library;
    library.Load({});
    game::DataLoader levels(game::DataLoader::CheckEveryTable{}, "");
    if (library.prefabConfig) {
      game::CheckCombatTemplates(report, *library.prefabConfig, &levels);
      game::CheckWaveEnemies(report, *library.prefabConfig, levels);
    }
    content::CheckTechTree(levels, report);
    if (library.gameConfig && library.prefabConfig) game::CheckBaseWorldConfig(report, *library.gameConfig, *library.prefabConfig);
    if (library.prefabConfig) {
      game::CheckHarvestTemplates(report, *library.prefabConfig, levels);
      game::CheckStackBoxTemplates(report, *library.prefabConfig, levels);
      game::CheckWorkerTemplates(report, *library.prefabConfig, levels);
      if (library.contextUIConfig) CheckTemplatePanels(report, *library.prefabConfig, *library.contextUIConfig);
    }
    if (library.gameConfig) game::CheckHarvestConfig(report, *library.gameConfig);
    if (library.gameConfig && library.contextUIConfig) {
      game::CheckBuildingPanels(report, *library.gameConfig, *library.contextUIConfig);
      // The island's buildings as its scene places them, read before they wake.
      eng::ConstructionScope scope;
      eng::GameObject* town = eng::NewGameObject("Town");
      content::island::BuildIslandTown(town->transform());
      game::CheckBuildingPanelScene(report, content::kBaseWorldScene, *library.gameConfig, *library.contextUIConfig);
      game::CheckBuildingScene(report, content::kBaseWorldScene, *town, levels);
      town->SetActive(false);
    }
    {
      // The island's resources as its scene places them, read before they wake.
      eng::ConstructionScope scope;
      eng::GameObject* resources = eng::NewGameObject("Resources");
      content::island::BuildIslandResources(resources->transform(), content::island::Spots());
      game::CheckHarvestScene(report, content::kBaseWorldScene);
      game::CheckStackBoxScene(report, content::kBaseWorldScene, levels);
      resources->SetActive(false);
    }
    {
      // The island's land, resources, chests, creatures and buildings as its scene builds them,
      // read before they wake: the taps on its buildings, and its economy played level by level.
      eng::ConstructionScope scope;
      eng::GameObject* world = eng::NewGameObject("Island");
      content::BuildIslandEconomy(world->transform());
      game::CheckSelectionColliders(report, content::kBaseWorldScene, *world);
      game::CheckBuildingBlockScene(report, content::kBaseWorldScene, *world);
      if (library.contextUIConfig) {
        const int attachers = game::CheckContextPanelAttachers(report, content::kBaseWorldScene, *world, *library.contextUIConfig);
        report.checked.push_back(std::string(content::kBaseWorldScene) + ": " + std::to_string(attachers) + " panel attachers");
      }
      game::CheckReachability(report, content::kBaseWorldScene, game::ReadEconomyMap(*world), levels);
      world->SetActive(false);
    }
    CheckWholeIsland(report, levels, library.gameConfig.get());
  }
  {
    // The island's spawner as the scene builds it, read before it wakes (it would spawn).
    eng::ConstructionScope scope;
    game::PlayerSpawnerController* spawner = content::AddIslandSpawner();
    game::CheckPlayerSpawner(report, *spawner, content::kBaseWorldScene);
    spawner->gameObject()->SetActive(false);
  }
  {
    // The combat scene's own designer values: built as the scene builds them, then read.
    content::Battlefield field;
    {
      eng::ConstructionScope scope;
      field = content::BuildBattlefield();
    }
    game::CheckLevelController(report, field.level, "Game_Scene");
  }
  content::CheckLevelEndPanels(report);
  eng::Log::printEnabled = printing;

  for (const std::string& line : report.checked) std::printf("  checked %s\n", line.c_str());
  if (report.ok()) {
    std::printf("Game data is sound.\n");
    return 0;
  }
  std::printf("%zu problem%s:\n", report.problems.size(), report.problems.size() == 1 ? "" : "s");
  for (const std::string& problem : report.problems) std::printf("  %s\n", problem.c_str());
  return 1;
}

}  // namespace app

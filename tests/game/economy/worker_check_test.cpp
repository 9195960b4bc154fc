// The data check of worker kinds: unusable WORKERS values, kinds without a working template and
// buildings that employ a kind that does not exist are each named with their place.
#include "game/economy/worker_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/engine_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/data/prefab_config.h"
#include "game/world/harvester_controller.h"
#include "game/data/data_fixture.h"

namespace {

class WorkerCheck : public testing_support::EngineTest {};

bool Has(const game::DataCheckReport& report, const std::string& text) {
  return std::any_of(report.problems.begin(), report.problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

TEST_F(WorkerCheck, NamesEveryKindThatCannotWork) {
  data_fixture::Files files = data_fixture::ValidFiles();
  files["Data/Game_Data/WORKERS"] =
      "id,icon,harvestCarry,movementSpeed,harvestSpeed\n"
      "lumberjack,icon_lumberjack,0,3.5,1\n"
      "miner,icon_miner,3,3,0.8";
  files["Data/Game_Data/BUILDING_UPGRADE"] =
      "level,id,name,harvestId,unitPrefab,xp,unitCount,stackMaxSize,minPlayerLevel,unlockLevel,upgradeTime,order,rewards\n"
      "0,camp,Camp,wood,lumberjack,40,1,0,0,0,0,wood:20,\n"
      "1,camp,Camp,wood,ghost,70,2,20,1,0,60,wood:40,";
  game::DataLoader data("", data_fixture::Serve(files));
  // The lumberjack's template hits on its own; the miner has none.
  game::PrefabConfig prefabs;
  auto lumberjack = std::make_shared<const eng::Prefab>(eng::Prefab{"bad_worker", [](eng::Transform* parent) {
    eng::GameObject* go = eng::NewGameObject("Worker", parent);
    go->AddComponent<game::HarvesterController>();
    return go;
  }});
  prefabs.prefabs.push_back(game::PrefabMap{"lumberjack", {lumberjack}});
  prefabs.Initialize();
  game::DataCheckReport report;
  game::CheckWorkerTemplates(report, prefabs, data);
  for (const char* expected : {
           "WORKERS: \"lumberjack\": harvestCarry must be at least 1",
           "\"lumberjack\": the template has no NPCWorkerController",
           "\"lumberjack\": a worker's harvester must have DisableAutoHarvest",
           "WORKERS: \"miner\": no PrefabConfig entry",
           "BUILDING_UPGRADE: \"camp\" level 1: unitPrefab \"ghost\" is not a WORKERS row",
           "BUILDING_UPGRADE: \"camp\" level 0: unitCount must be 0 at level 0",
       })
    EXPECT_TRUE(Has(report, expected)) << expected;
  EXPECT_EQ(report.problems.size(), 7u) << "and the missing NPCController";
}

}  // namespace

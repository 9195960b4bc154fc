// The spawner's spawn points: the data check refuses an empty or broken list, and at run time a
// spawner without any still puts the avatar down, at the origin, and says why in the log.
#include "game/world/world_check.h"

#include <gtest/gtest.h>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/world/player_controller.h"
#include "game/world/player_spawner_controller.h"

namespace {

class SpawnPoints : public testing_support::SaveTest {};

TEST_F(SpawnPoints, TheCheckRefusesAnEmptyListAndAMissingEntry) {
  struct Row {
    const char* name;
    int points;
    bool deleteOne;
    size_t problems;
  };
  const Row rows[] = {{"two points", 2, false, 0}, {"none", 0, false, 1}, {"one of two deleted", 2, true, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::Runtime::Get().Reset();
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("PlayerSpawner");
    auto* spawner = go->AddComponent<game::PlayerSpawnerController>();
    for (int i = 0; i < row.points; ++i) spawner->PlayerSpawnPoints.emplace_back(eng::NewGameObject("SpawnPoint"));
    if (row.deleteOne) eng::DestroyImmediate(spawner->PlayerSpawnPoints[0].Get());
    game::DataCheckReport report;
    game::CheckPlayerSpawner(report, *spawner, "Test");
    EXPECT_EQ(report.problems.size(), row.problems);
    if (row.deleteOne) {
      EXPECT_EQ(spawner->ValidSpawnPoints().size(), 1u) << "the deleted one is skipped";
    }
    go->SetActive(false);  // checked, not played
  }
}

TEST_F(SpawnPoints, WithoutAnyTheAvatarStartsAtTheOriginAndTheLogSaysWhy) {
  eng::LogCapture log;
  {
    eng::ConstructionScope scope;
    content::AddSceneAssets();
    eng::NewGameObject("PlayerSpawner")->AddComponent<game::PlayerSpawnerController>();
  }
  game::PlayerController* avatar = game::PlayerController::Instance();
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->transform()->position(), eng::Vec3(0.0f));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no spawn point"));
  Step(3);  // and it plays on
}

}  // namespace

// Buildings: an instant first upgrade paying its experience and rewards, a timed upgrade that runs
// on across a restart on the local clock (a clock set forwards finishes it, one set backwards
// neither finishes nor loses it), completion only once however often it is asked.
#include <gtest/gtest.h>

#include "common/harvest_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "game/core/unique_id.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/world/player_level.h"

namespace {

using game::BuildingController;

class BuildingTest : public testing_support::HarvestTest {
 protected:
  void TearDown() override {
    eng::WallClock::shift = {};
    HarvestTest::TearDown();
  }
  // The shipped town hall: level 0 asks for 10 wood and is instant; level 1 takes 60 s.
  static BuildingController* MakeHall(uint32_t uid) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("TownHall");
    go->AddComponent<game::UniqueID>()->SetSpecificID(uid);
    auto* hall = go->AddComponent<BuildingController>();
    hall->Id = "town_hall";
    for (int i = 0; i < 3; ++i) hall->LevelRenders.push_back(eng::NewGameObject("Render", go->transform()));
    return hall;
  }
};

TEST_F(BuildingTest, AnInstantUpgradePaysTheFinishedLevelsExperienceAndRewardsOnce) {
  BuildingController* hall = MakeHall(31);
  Step();
  EXPECT_TRUE(hall->LevelRenders[0]->activeSelf());
  const int gems = game::InventoryController::Instance().GetAmount("gem");
  EXPECT_TRUE(hall->AddToOrder("wood", 10));
  EXPECT_EQ(hall->level, 1) << "an upgrade of 0 s completes when the order fills";
  EXPECT_FALSE(hall->isUpgradeOngoing());
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("gem"), gems + 1);
  EXPECT_EQ(game::PlayerLevelXPController::Instance().level(), 1) << "50 XP passes the first threshold of 30";
  hall->CompleteConstruction();
  EXPECT_EQ(hall->level, 1) << "nothing runs: nothing completes";
  StepSeconds(1.1);
  EXPECT_TRUE(hall->LevelRenders[1]->activeSelf());
  EXPECT_FALSE(hall->LevelRenders[0]->activeSelf());
  EXPECT_EQ(hall->LevelRenders[1]->transform()->localPosition.y, 0.0f) << "risen out of the ground";
  EXPECT_EQ(hall->CachedCurrentOrder->size(), 2u) << "the next level's order";
}

TEST_F(BuildingTest, ATimedUpgradeRunsOnAcrossARestartAndCompletesOnlyOnce) {
  struct Case {
    double shiftSeconds;
    bool ready;
  };
  const Case cases[] = {{30.0, false}, {61.0, true}, {-7200.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clock moved by " << c.shiftSeconds << " s");
    Restart();
    Rebuild();
    eng::WallClock::shift = {};
    Db().SetData("b_level_32", int32_t{1}, true);
    game::PlayerLevelXPController::Instance().Override(2, 0);
    BuildingController* hall = MakeHall(32);
    Step();
    hall->ForceCompleteOrder();
    ASSERT_TRUE(hall->isUpgradeOngoing());
    EXPECT_FALSE(hall->IsHighlight);
    ASSERT_TRUE(Db().ForceWriteSave());

    Restart();
    Rebuild();
    eng::WallClock::shift = eng::TimeSpan::FromSeconds(c.shiftSeconds);
    game::PlayerLevelXPController::Instance().Override(2, 0);
    hall = MakeHall(32);
    Step();
    EXPECT_TRUE(hall->isUpgradeOngoing()) << "never lost";
    EXPECT_EQ(hall->IsHighlight, c.ready);
    EXPECT_LE(hall->GetRemainingUpgradeTime(), 60.0f);
    EXPECT_EQ(hall->level, 1);
    if (c.ready) {
      hall->CompleteConstruction();
      hall->CompleteConstruction();
      EXPECT_EQ(hall->level, 2) << "twice in one frame completes once";
      EXPECT_FALSE(hall->isUpgradeOngoing());
    }
  }
}

TEST_F(BuildingTest, ABuildingWithoutRowsSaysSoAndStaysHidden) {
  eng::LogCapture log;
  BuildingController* shed = nullptr;
  {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("Shed");
    go->AddComponent<game::UniqueID>()->SetSpecificID(34);
    shed = go->AddComponent<BuildingController>();
    shed->Id = "no_such_building";
    shed->LevelRenders = {eng::NewGameObject("Render", go->transform())};
  }
  Step();
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
  EXPECT_FALSE(shed->LevelRenders[0]->activeSelf());
  EXPECT_TRUE(shed->IsHidden());
  EXPECT_FALSE(shed->isUpgradeOngoing()) << "its empty order does not start an upgrade";
}

}  // namespace

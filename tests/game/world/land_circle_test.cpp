// The player's level and experience, and the land circle that grows with it: thresholds and
// carried-over experience, the save keys, the growth cinematic's timeline, level-ups queued
// behind a running cinematic, and what stands in the circle waking as the edge passes it.
#include <gtest/gtest.h>

#include <vector>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/data/data_loader.h"
#include "game/world/circle_inclusion.h"
#include "game/world/circle_land_controller.h"
#include "game/world/player_level.h"

namespace {

using game::CircleLandController;
using game::PlayerLevelXPController;

class LandCircleTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    UseLevels();
  }
  // level, threshold, growth of the circle on reaching it
  static void UseLevels() {
    game::DataLoader::Instance().LevelXPData = {
        {0, 30, 0.0f, 1.0f}, {1, 50, 8.0f, 1.0f}, {2, 100, 10.0f, 1.0f}, {3, 200, 6.0f, 1.0f}, {4, 0, 4.0f, 1.0f}};
  }
  static PlayerLevelXPController& Levels() { return PlayerLevelXPController::Instance(); }

  static CircleLandController* MakeCircle(float diameter = 30.0f) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("LandCircle");
    auto* circle = go->AddComponent<CircleLandController>();
    circle->Diameter = diameter;
    circle->MaxAddedDiameter = 6.0f;
    circle->HealingCircleVFX = eng::NewGameObject("Ring", go->transform());
    circle->UpgradeCircleVFX = eng::NewGameObject("GrowthRing", go->transform());
    return circle;
  }
};

TEST_F(LandCircleTest, ExperienceCarriesOverThresholdsAndRaisesOneEventPerLevelOrXPGain) {
  struct Case {
    int level, xp, add;
    int endLevel, endXP, levelUps, xpUps;
  };
  const Case cases[] = {
      {2, 80, 150, 3, 130, 1, 1},  // one level, the rest carried into the next
      {1, 40, 10, 2, 0, 1, 0},     // exactly on the threshold: no experience event
      {0, 0, 400, 4, 0, 4, 0},     // several levels in one call, stopping at the top
      {0, 5, 10, 0, 15, 0, 1},
      {4, 0, 99, 4, 0, 0, 0},  // the top level gains nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " with " << c.xp << " + " << c.add);
    Restart();
    UseLevels();
    Levels().Override(c.level, c.xp);
    int levelUps = 0, xpUps = 0;
    Levels().onLevelUp.Add([&] { ++levelUps; });
    Levels().onXPUp.Add([&] { ++xpUps; });
    Levels().AddXP(c.add);
    EXPECT_EQ(Levels().level(), c.endLevel);
    EXPECT_EQ(Levels().currentXP(), c.endXP);
    EXPECT_EQ(levelUps, c.levelUps);
    EXPECT_EQ(xpUps, c.xpUps);
    EXPECT_EQ(Levels().isMax(), c.endLevel == 4);
  }
}

TEST_F(LandCircleTest, LevelAndExperienceSurviveARestart) {
  Levels().AddXP(30 + 50 + 7);
  ASSERT_EQ(Levels().level(), 2);
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  UseLevels();
  EXPECT_EQ(Levels().level(), 2);
  EXPECT_EQ(Levels().currentXP(), 7);
  EXPECT_EQ(Levels().LevelXPData()->xpThreshold, 100);
  EXPECT_TRUE(Db().GetData(PlayerLevelXPController::kSentFirstLevelKey, false));
}

TEST_F(LandCircleTest, InsideTestsAndClampsUseTheCurrentAndTheMaximumCircle) {
  CircleLandController* circle = MakeCircle(20.0f);
  Step();
  // 20 + 6 + (8 + 10 + 6 + 4)
  EXPECT_FLOAT_EQ(circle->currentMaxDiameter(), 54.0f);
  EXPECT_TRUE(circle->IsInsideHealed(eng::Vec3(9.9f, 5.0f, 0.0f), 0.0f));
  EXPECT_FALSE(circle->IsInsideHealed(eng::Vec3(6.0f, 0.0f, 8.0f), 0.0f)) << "on the edge is outside";
  EXPECT_TRUE(circle->IsInsideHealed(eng::Vec3(6.0f, 0.0f, 8.0f), 1.0f));
  EXPECT_TRUE(circle->IsInsideMax(eng::Vec3(26.0f, 0.0f, 0.0f)));
  const eng::Vec3 held = circle->ClampInsideHealed(eng::Vec3(30.0f, 3.0f, 40.0f), 1.0f);
  EXPECT_NEAR(held.x, 5.4f, 1e-4f);
  EXPECT_NEAR(held.z, 7.2f, 1e-4f);
  EXPECT_EQ(held.y, 0.0f);
  EXPECT_EQ(circle->ClampInsideMax(eng::Vec3(3.0f, 2.0f, 4.0f)), eng::Vec3(3.0f, 0.0f, 4.0f));
  EXPECT_EQ(game::CircleInclusion::Current(), circle);
}

TEST_F(LandCircleTest, ALevelUpGrowsTheSavedCircleAndThenTheShownOneThreeSecondsIntoItsCinematic) {
  Levels().Override(1, 0);
  CircleLandController* circle = MakeCircle(30.0f);
  Step();
  EXPECT_FLOAT_EQ(Db().GetData(circle->SaveKey(), 0.0f), 30.0f) << "the first visit saves the designer's size";

  // Something standing at 17 units wakes once the edge passes it.
  eng::GameObject* tree = eng::NewGameObject("Tree");
  std::vector<float> heard;
  bool inside = false;
  circle->AddToDelegate(tree, [&](float radius) {
    heard.push_back(radius);
    inside = game::CircleInclusion::IsInside(eng::Vec3(17.0f, 0.0f, 0.0f));
  });
  EXPECT_FALSE(inside);

  Levels().AddXP(50);  // reaches level 2: +10
  EXPECT_FLOAT_EQ(Db().GetData(circle->SaveKey(), 0.0f), 40.0f);
  Step();
  EXPECT_TRUE(CircleLandController::IsCircleAnimating());
  StepSeconds(2.9);
  EXPECT_FLOAT_EQ(circle->currentDiameter(), 30.0f) << "the camera pulls back first";
  EXPECT_FALSE(circle->UpgradeCircleVFX->activeSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(circle->UpgradeCircleVFX->activeSelf());
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(circle->currentDiameter(), 40.0f) << "10 units at 25 per second";
  EXPECT_TRUE(inside);
  EXPECT_GT(heard.size(), 10u) << "heard frame by frame";
  EXPECT_TRUE(CircleLandController::IsCircleAnimating());
  StepSeconds(5.5);
  EXPECT_FALSE(CircleLandController::IsCircleAnimating()) << "over after 9 s";

  Restart();
  UseLevels();
  eng::Runtime::Get().Reset();
  EXPECT_FLOAT_EQ(MakeCircle(30.0f)->currentDiameter(), 40.0f) << "the grown circle is loaded";
}

TEST_F(LandCircleTest, OneGainCrossingTwoLevelsPlaysTheTwoCinematicsOneAfterTheOther) {
  Levels().Override(1, 0);
  CircleLandController* circle = MakeCircle(30.0f);
  Step();
  Levels().AddXP(50 + 100);  // levels 2 and 3: +10, then +6
  EXPECT_FLOAT_EQ(Db().GetData(circle->SaveKey(), 0.0f), 46.0f);
  StepSeconds(4.0);
  EXPECT_FLOAT_EQ(circle->Diameter, 40.0f) << "only the first growth so far";
  EXPECT_EQ(circle->QueuedGrowths(), 1u);
  StepSeconds(5.2);  // the first cinematic ended at 9 s, the second started in the next frame
  EXPECT_TRUE(CircleLandController::IsCircleAnimating());
  EXPECT_FLOAT_EQ(circle->currentDiameter(), 40.0f);
  StepSeconds(3.5);
  EXPECT_FLOAT_EQ(circle->currentDiameter(), 46.0f);
  StepSeconds(6.0);
  EXPECT_FALSE(CircleLandController::IsCircleAnimating());
  EXPECT_EQ(circle->QueuedGrowths(), 0u);
}

}  // namespace

// Chests: closed outside the land circle until it grows over them, opened by the avatar standing
// at them after the level's first second, paying their produce one piece every 0.015 s after the
// opening delay and their experience; the camera presents a chest as it opens; a one-time chest
// stays gone after a restart.
#include <gtest/gtest.h>

#include "common/harvest_fixture.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "engine/render/camera.h"
#include "game/world/camera_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/chest_controller.h"
#include "game/world/highlightable_object.h"
#include "game/world/circle_land_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"

namespace {

using game::ChestController;

// Counts the camera's visits.
class Presented : public game::HighlightableObject {
 public:
  int visits = 0;
  void HighLightStart() override { ++visits; }
};

class ChestTest : public testing_support::HarvestTest {
 protected:
  void SetUp() override {
    HarvestTest::SetUp();
    UseLevels();
  }
  static void UseLevels() { game::DataLoader::Instance().LevelXPData = {{0, 30, 0.0f, 1.0f}, {1, 50, 10.0f, 1.0f}}; }

  static game::CircleLandController* MakeCircle(float diameter) {
    eng::ConstructionScope scope;
    auto* circle = eng::NewGameObject("LandCircle")->AddComponent<game::CircleLandController>();
    circle->Diameter = diameter;
    return circle;
  }

  static ChestController* MakeChest(const eng::Vec3& at, uint32_t uid, bool oneTime, int xp = 0) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("Chest");
    go->transform()->SetPosition(at);
    go->AddComponent<eng::BoxCollider>()->isTrigger = true;
    go->AddComponent<game::UniqueID>()->SetSpecificID(uid);
    auto* chest = go->AddComponent<ChestController>();
    chest->GuaranteedResources = {{"wood", 2}, {"stone", 3}};
    chest->RewardOneTime = oneTime;
    chest->RewardXP = xp;
    chest->ActiveWhenInCircle = {eng::NewGameObject("Glow", go->transform())};
    return chest;
  }

  // An avatar: a player controller with the harvester the produce flies to.
  static game::HarvesterController* MakeAvatar(const eng::Vec3& at) {
    return MakeHarvester(at, 2.0f, 2.0f, [](game::HarvesterController* h) {
      h->IsPlayer = true;
      h->gameObject()->AddComponent<game::PlayerController>();
    });
  }
};

TEST_F(ChestTest, AChestOpensForTheAvatarOnlyAfterTheFirstSecondAndPaysEachPieceOnce) {
  ChestController* chest = MakeChest(eng::Vec3(0.0f), 11, false, 20);
  eng::Ref<ChestController> ref = chest;
  MakeAvatar(eng::Vec3(0.0f));
  Step();
  EXPECT_FALSE(chest->Rewarded) << "not in the level's first second";
  const int built = ProducesBuilt();
  StepSeconds(0.95);
  EXPECT_FALSE(chest->Rewarded);
  for (int i = 0; i < 10 && !chest->Rewarded; ++i) Step();
  ASSERT_TRUE(chest->Rewarded) << "the avatar still stands in it after that second";
  StepSeconds(1.08);
  EXPECT_EQ(ProducesBuilt(), built) << "the lid opens first";
  for (int i = 0; i < 10 && ProducesBuilt() == built; ++i) Step();
  EXPECT_LT(ProducesBuilt() - built, 5) << "spread over time";
  StepSeconds(0.2);
  EXPECT_EQ(ProducesBuilt() - built, 5);
  EXPECT_EQ(game::PlayerLevelXPController::Instance().currentXP(), 20);
  StepSeconds(3.0);
  EXPECT_EQ(ProducesBuilt() - built, 5) << "once";
}

TEST_F(ChestTest, AChestOutsideTheCircleSleepsUntilTheCircleGrowsOverIt) {
  game::PlayerLevelXPController::Instance().Override(0, 0);
  game::CircleLandController* circle = MakeCircle(10.0f);
  ChestController* chest = MakeChest(eng::Vec3(6.0f, 0.0f, 0.0f), 12, false);
  MakeAvatar(eng::Vec3(6.0f, 0.0f, 0.0f));
  StepSeconds(2.0);
  EXPECT_FALSE(chest->IsInCircle());
  EXPECT_FALSE(chest->ActiveWhenInCircle[0]->activeSelf());
  EXPECT_FALSE(chest->Rewarded) << "an outside chest ignores the avatar";
  circle->IncreaseDiameter(4.0f, false);
  Step();
  EXPECT_TRUE(chest->IsInCircle());
  EXPECT_TRUE(chest->ActiveWhenInCircle[0]->activeSelf());
  Step(2);
  EXPECT_TRUE(chest->Rewarded);
}

TEST_F(ChestTest, AOneTimeChestStaysGoneAfterARestartAndAnXPOnlyChestStillPays) {
  ChestController* chest = MakeChest(eng::Vec3(0.0f), 13, true, 7);
  chest->GuaranteedResources.clear();
  chest->SpawnItems.clear();
  eng::Ref<ChestController> ref = chest;
  Step();
  chest->Reward(false);
  EXPECT_EQ(game::PlayerLevelXPController::Instance().currentXP(), 7);
  EXPECT_EQ(chest->Reward(false), 0.0f) << "once";
  Step();
  EXPECT_FALSE(ref) << "an empty chest goes at once";
  ASSERT_TRUE(Db().ForceWriteSave());

  Restart();
  Rebuild();
  ref = MakeChest(eng::Vec3(0.0f), 13, true);
  eng::Ref<ChestController> other = MakeChest(eng::Vec3(3.0f, 0.0f, 0.0f), 14, true);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(other);
}

TEST_F(ChestTest, TheCameraPresentsAChestAsItOpensOnceAndNotAfterARestart) {
  auto makeCamera = [] {
    eng::ConstructionScope scope;
    eng::GameObject* rig = eng::NewGameObject("CameraRig");
    auto* cam = eng::NewGameObject("Camera", rig->transform())->AddComponent<eng::Camera>();
    cam->orthographic = true;
    auto* controller = rig->AddComponent<game::CameraController>();
    controller->Camera = cam;
    controller->disableControl = true;
    controller->ignoreBoundaries = true;
    eng::NewGameObject("Highlights")->AddComponent<game::CameraHighlightController>();
  };
  auto makePresentedChest = [] {
    ChestController* chest = MakeChest(eng::Vec3(4.0f, 0.0f, 0.0f), 15, true);
    auto* presented = chest->gameObject()->AddComponent<Presented>();
    presented->PunchScaleOnHighlight = false;
    return presented;
  };
  makeCamera();
  Presented* presented = makePresentedChest();
  MakeAvatar(eng::Vec3(4.0f, 0.0f, 0.0f));
  StepSeconds(1.5);
  ASSERT_TRUE(presented->GetComponent<ChestController>()->Rewarded);
  StepSeconds(1.5);
  EXPECT_EQ(presented->visits, 1) << "presented while it opens";
  StepSeconds(6.0);
  EXPECT_EQ(presented->visits, 1);
  EXPECT_FALSE(game::CameraHighlightController::Instance()->IsAnimating());

  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Rebuild();
  makeCamera();
  eng::Ref<Presented> again = makePresentedChest();
  MakeAvatar(eng::Vec3(4.0f, 0.0f, 0.0f));
  StepSeconds(3.0);
  EXPECT_FALSE(again);
  EXPECT_FALSE(game::CameraHighlightController::Instance()->IsAnimating()) << "nothing to present";
}

}  // namespace

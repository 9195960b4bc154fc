// The island's buildings as a player meets them: the level that unlocks one has the camera present
// it once (not again at the next visit), and a completed upgrade sends its experience and reward
// icons flying to the HUD and plays the building's dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/island_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "game/core/database.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/icon_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/player_level.h"

namespace {

using game::BuildingController;

class IslandBuildings : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
  }
  static void Load() {
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find("Game_Base")->buildIndex);
    Step(2);
  }
  static BuildingController* Find(const std::string& id) {
    for (BuildingController* b : eng::FindObjectsOfType<BuildingController>())
      if (b->Id == id) return b;
    return nullptr;
  }
  static size_t FlyingIcons() { return eng::FindObjectsOfType<game::IconController>().size(); }
};

TEST_F(IslandBuildings, TheLevelThatUnlocksABuildingHasTheCameraPresentItOnce) {
  Load();
  BuildingController* camp = Find("lumber_camp");
  ASSERT_NE(camp, nullptr);
  game::CameraHighlightController* highlights = game::CameraHighlightController::Instance();
  ASSERT_NE(highlights, nullptr);
  EXPECT_EQ(highlights->QueuedCount(), 0u) << "nothing to present on a fresh island";
  EXPECT_FALSE(camp->LevelRenders[0]->activeSelf());

  game::PlayerLevelXPController::Instance().AddXP(30);  // level 1
  EXPECT_EQ(highlights->QueuedCount(), 1u) << "the lumber camp waits for the growth cinematic";
  EXPECT_TRUE(camp->LevelRenders[0]->activeSelf()) << "its site is staked out";
  StepSeconds(20.0);
  EXPECT_EQ(highlights->QueuedCount(), 0u);
  EXPECT_FALSE(highlights->IsAnimating());

  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load();
  EXPECT_EQ(game::PlayerLevelXPController::Instance().level(), 1);
  EXPECT_TRUE(Find("lumber_camp")->LevelRenders[0]->activeSelf());
  EXPECT_EQ(game::CameraHighlightController::Instance()->QueuedCount(), 0u) << "seen already: not presented again";
  EXPECT_FALSE(game::CameraHighlightController::Instance()->IsAnimating());
}

TEST_F(IslandBuildings, ACompletedUpgradeSendsItsIconsToTheHudAndPlaysItsDialog) {
  eng::LogCapture log;
  Load();
  BuildingController* hall = Find("town_hall");
  ASSERT_NE(hall, nullptr);
  hall->UpgradeDialogId = "Dialog_draw_1";
  const size_t before = FlyingIcons();
  ASSERT_TRUE(hall->AddToOrder("wood", 10));  // level 0 is instant: 50 XP and a gem
  EXPECT_EQ(hall->level, 1);
  EXPECT_EQ(FlyingIcons() - before, static_cast<size_t>(game::PlayerLevelXPController::kXPIcons + 1))
      << "ten experience icons and one gem";
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("gem"), 1);
  Step();
  EXPECT_TRUE(game::DialogPanelController::IsShowing());
  StepSeconds(4.0);
  EXPECT_EQ(FlyingIcons(), before) << "all arrived";
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(IslandBuildings, AnUpgradeRaisesAScaffoldInDustThatTurnsToTheDoneStateAndSinksAtCompletion) {
  eng::LogCapture log;
  Db().SetData("b_level_" + std::to_string(0x49300001u), int32_t{1}, true);  // the hall's 60 s upgrade
  game::PlayerLevelXPController::Instance().Override(2, 0);
  Load();
  BuildingController* hall = Find("town_hall");
  ASSERT_NE(hall, nullptr);
  hall->ForceCompleteOrder();
  ASSERT_TRUE(hall->isUpgradeOngoing());
  eng::GameObject* scaffold = hall->upgradeEffectScaffolding.Get();
  ASSERT_NE(scaffold, nullptr);
  ASSERT_NE(hall->upgradeEffectSmoke.Get(), nullptr);
  EXPECT_EQ(scaffold->transform()->parent(), hall->transform());
  EXPECT_LT(scaffold->transform()->localPosition.y, -10.0f) << "below ground while the old look sinks";
  StepSeconds(2.2);
  EXPECT_NEAR(scaffold->transform()->localPosition.y, 0.0f, 0.01f) << "risen round the site";
  EXPECT_FALSE(hall->LevelRenders[1]->activeSelf()) << "the old look sank away";

  eng::WallClock::shift = eng::TimeSpan::FromSeconds(61.0);
  StepSeconds(0.5);
  EXPECT_TRUE(hall->IsHighlight) << "ready for the player";
  EXPECT_FALSE(scaffold->activeSelf());
  EXPECT_EQ(hall->upgradeEffectSmoke.Get(), nullptr);
  eng::GameObject* done = hall->upgradeEffectScaffolding.Get();
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->activeSelf());
  EXPECT_NE(done, scaffold);
  StepSeconds(0.5);
  const eng::Transform* hammer = done->transform()->Find("Hammer");
  ASSERT_NE(hammer, nullptr);
  EXPECT_GT(hammer->position().y, 4.0f) << "the hammer turns over the frame";
  EXPECT_GT(hammer->localEulerAngles().y + hammer->localEulerAngles().x, 1.0f) << "and turns";

  hall->CompleteConstruction();
  EXPECT_EQ(hall->level, 2);
  StepSeconds(1.2);
  EXPECT_FALSE(done->activeSelf()) << "sunk and put away";
  EXPECT_TRUE(hall->LevelRenders[2]->activeSelf());
  EXPECT_NEAR(hall->LevelRenders[2]->transform()->localPosition.y, 0.0f, 0.01f);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  eng::WallClock::shift = {};
}

TEST_F(IslandBuildings, AConstructionResumedAfterARestartShowsItsScaffoldAtOnce) {
  Db().SetData("b_level_" + std::to_string(0x49300001u), int32_t{1}, true);
  game::PlayerLevelXPController::Instance().Override(2, 0);
  Load();
  Find("town_hall")->ForceCompleteOrder();
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  game::PlayerLevelXPController::Instance().Override(2, 0);
  Load();
  BuildingController* hall = Find("town_hall");
  ASSERT_TRUE(hall->isUpgradeOngoing());
  EXPECT_FALSE(hall->LevelRenders[1]->activeSelf());
  EXPECT_FALSE(hall->LevelRenders[2]->activeSelf());
  eng::GameObject* scaffold = hall->upgradeEffectScaffolding.Get();
  ASSERT_NE(scaffold, nullptr);
  StepSeconds(1.1);
  EXPECT_NEAR(scaffold->transform()->localPosition.y, 0.0f, 0.01f) << "no wait for a sinking look";
}

}  // namespace

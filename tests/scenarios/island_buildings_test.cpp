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
#include "engine/core/world.h"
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

}  // namespace

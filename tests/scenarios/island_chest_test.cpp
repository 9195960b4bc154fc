// The island's chests and town hall: walking onto a chest opens it, its contents fly into the
// avatar's inventory and its experience counts, and at the next visit it is gone; standing on the
// hall's order box delivers the wood the avatar carries.
#include <gtest/gtest.h>

#include "common/save_fixture.h"
#include "content/scenes/island_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/core/database.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/world/attack_melee.h"
#include "game/world/attack_range.h"
#include "game/world/harvester_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/chest_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"

namespace {

class IslandChest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
  }
  static void Load() {
    // The mentor's welcome was read on an earlier visit.
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find("Game_Base")->buildIndex);
    Step(2);
  }
};

TEST_F(IslandChest, WalkingOntoAChestPaysItsContentsAndItStaysOpenedForGood) {
  eng::LogCapture log;
  Load();
  auto chests = eng::FindObjectsOfType<game::ChestController>();
  ASSERT_EQ(chests.size(), 3u);
  game::ChestController* chest = chests.front();
  const auto contents = chest->GetSpawnItems();
  const int xp = chest->RewardXP;
  StepSeconds(1.0);
  game::PlayerController* avatar = game::PlayerController::Instance();
  ASSERT_NE(avatar, nullptr);
  // Only the chest pays here: a crab pack roaming by would pay its kills too.
  if (auto* bow = avatar->GetComponent<game::PlayerRangeAttackController>()) bow->SetEnabled(false);
  if (auto* sword = avatar->GetComponent<game::PlayerMeleeAttackController>()) sword->SetEnabled(false);
  const eng::Vec3 at = chest->transform()->position();
  avatar->transform()->SetPosition(at);
  avatar->GetComponent<eng::Rigidbody>()->SetPosition(at);
  StepSeconds(6.0);
  for (const auto& [item, n] : contents) EXPECT_EQ(game::InventoryController::Instance().GetAmount(item), n) << item;
  const auto& levels = game::PlayerLevelXPController::Instance();
  EXPECT_TRUE(levels.level() > 0 || levels.currentXP() == xp);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load();
  EXPECT_EQ(eng::FindObjectsOfType<game::ChestController>().size(), 2u);
}

}  // namespace

namespace {

TEST_F(IslandChest, TheTownHallTakesTheWoodTheAvatarBringsAndRisesALevel) {
  eng::LogCapture log;
  Load();
  game::BuildingController* hall = nullptr;
  for (game::BuildingController* b : eng::FindObjectsOfType<game::BuildingController>())
    if (b->Id == "town_hall") hall = b;
  ASSERT_NE(hall, nullptr);
  EXPECT_TRUE(hall->LevelRenders[0]->activeSelf()) << "the tent stands in the clearing";
  game::PlayerController* avatar = game::PlayerController::Instance();
  auto* harvester = avatar->GetComponent<game::HarvesterController>();
  ASSERT_NE(harvester, nullptr);
  game::InventoryController::Instance().AddItem("wood", 12);
  harvester->AddStacks("wood", 12);
  const eng::Vec3 at = hall->OrderBox->transform()->position();
  avatar->transform()->SetPosition(at);
  avatar->GetComponent<eng::Rigidbody>()->SetPosition(at);
  StepSeconds(8.0);
  EXPECT_EQ(hall->level, 1) << "the first upgrade is instant";
  EXPECT_TRUE(hall->LevelRenders[1]->activeSelf());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace

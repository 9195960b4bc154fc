// Harvesting on the island itself: the avatar, put beside the forest, hits the trees in reach; the
// logs fly to its back and stack there, counted in the inventory; a stack box by the forest that
// filled while the game was closed empties into the avatar as it steps on it.
#include <gtest/gtest.h>

#include "common/save_fixture.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/stack_box.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvester_controller.h"
#include "game/core/database.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/player_controller.h"

namespace {

class IslandHarvest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
    // The island's welcome dialog, which holds the avatar, was read on an earlier visit.
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
  }
  static void Load() {
    const auto* entry = eng::SceneManager::Find("Game_Base");
    ASSERT_NE(entry, nullptr);
    eng::Runtime::Get().LoadSceneNow(entry->buildIndex);
    Step(2);
  }
  static game::PlayerController* Avatar() { return game::PlayerController::Instance(); }
  // Puts the avatar at `at`, standing.
  static void Teleport(const eng::Vec3& at) {
    game::PlayerController* avatar = Avatar();
    ASSERT_NE(avatar, nullptr);
    avatar->transform()->SetPosition(at);
    if (auto* body = avatar->GetComponent<eng::Rigidbody>()) body->SetPosition(at);
  }
};

TEST_F(IslandHarvest, TheAvatarHarvestsTheForestAndCarriesTheLogs) {
  eng::LogCapture log;
  Load();
  auto& trees = game::HarvestableController::HarvestableControllers()["wood"];
  ASSERT_GT(trees.size(), 10u);
  game::HarvestableController* tree = trees.front().Get();
  Teleport(tree->transform()->position() + eng::Vec3(1.2f, 0.0f, 0.0f));
  StepSeconds(6.0);
  auto* harvester = Avatar()->GetComponent<game::HarvesterController>();
  ASSERT_NE(harvester, nullptr);
  const int wood = game::InventoryController::Instance().GetAmount("wood");
  EXPECT_GT(wood, 2);
  EXPECT_EQ(harvester->GetWallet().Get("wood"), wood);
  EXPECT_EQ(harvester->GetStackedObjectCount(), std::min(wood, harvester->MaxStackedModels));
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(IslandHarvest, AFilledBoxByTheForestEmptiesIntoTheAvatar) {
  Load();
  auto boxes = eng::FindObjectsOfType<game::StackBox>();
  ASSERT_EQ(boxes.size(), 2u);
  game::StackBox* box = boxes.front();
  box->AddStack(5, box->OfflineCollectProduceId);
  const std::string item = box->OfflineCollectProduceId;
  Teleport(box->transform()->position());
  StepSeconds(0.5);
  EXPECT_EQ(box->CurrentStack, 0);
  EXPECT_EQ(game::InventoryController::Instance().GetAmount(item), 5);
}

}  // namespace

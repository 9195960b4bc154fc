// The harvest sample played headless: the gatherer's tour harvests the fields, the produce flies
// to its back and stacks there, what it carries is the inventory, and stepping on a stack box
// that filled while the game was closed empties it into the inventory.
#include <gtest/gtest.h>

#include "common/save_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/database.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/stack_box.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvester_controller.h"

namespace {

class HarvestSampleScene : public testing_support::SaveTest {
 protected:
  static void Load() {
    const auto* entry = eng::SceneManager::Find("HarvestSample");
    ASSERT_NE(entry, nullptr);
    eng::Runtime::Get().LoadSceneNow(entry->buildIndex);
  }
  static game::HarvesterController* Gatherer() { return eng::FindObjectOfType<game::HarvesterController>(); }
  static int Carried() {
    int total = 0;
    for (const auto& [id, n] : game::InventoryController::Instance().Items()) total += n;
    return total;
  }
};

TEST_F(HarvestSampleScene, TheTourHarvestsAndTheProduceStacksOnTheBack) {
  eng::LogCapture log;
  Load();
  game::HarvesterController* gatherer = Gatherer();
  ASSERT_NE(gatherer, nullptr);
  StepSeconds(40.0);
  EXPECT_GT(Carried(), 10);
  EXPECT_EQ(gatherer->GetWallet(), game::InventoryController::Instance().Items());
  EXPECT_GT(gatherer->GetStackedObjectCount(), 0);
  EXPECT_LE(gatherer->GetStackedObjectCount(), gatherer->MaxStackedModels);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(HarvestSampleScene, SteppingOnAFilledBoxEmptiesItIntoTheInventory) {
  Load();
  auto boxes = eng::FindObjectsOfType<game::StackBox>();
  ASSERT_FALSE(boxes.empty());
  // The first box the tour reaches, filled as if by a long absence.
  game::StackBox* box = boxes.front();
  box->AddStack(7, "wood");
  StepSeconds(60.0);
  EXPECT_EQ(box->CurrentStack, 0);
  EXPECT_GE(game::InventoryController::Instance().GetAmount("wood"), 7);
}

}  // namespace

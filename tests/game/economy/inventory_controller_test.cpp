// The global inventory: its events, the amounts it reports, and its survival across a restart.
#include <gtest/gtest.h>

#include <vector>

#include "common/save_fixture.h"
#include "game/economy/inventory_controller.h"

namespace {

using game::InventoryController;

class InventoryTest : public testing_support::SaveTest {};

TEST_F(InventoryTest, AdditionsAndRemovalsAreReportedWithWhatReallyMoved) {
  auto& inventory = InventoryController::Instance();
  std::vector<std::pair<std::string, int>> added, removed;
  inventory.onItemAdded.Add([&](const std::string& id, int n) { added.emplace_back(id, n); });
  inventory.onItemRemoved.Add([&](const std::string& id, int n) { removed.emplace_back(id, n); });
  inventory.AddItem("wood", 3);
  EXPECT_EQ(inventory.RemoveItems("wood", 5), 3);
  EXPECT_EQ(inventory.GetAmount("wood"), 0);
  EXPECT_TRUE(inventory.Items().Contains("wood")) << "an emptied entry stays";
  EXPECT_EQ(inventory.RemoveItems("gem", 1), 0);
  EXPECT_EQ(inventory.GetAmount(""), 0);
  EXPECT_EQ(added, (std::vector<std::pair<std::string, int>>{{"wood", 3}}));
  EXPECT_EQ(removed, (std::vector<std::pair<std::string, int>>{{"wood", 3}})) << "a missing entry raises nothing";
  inventory.AddItem("stone", 2);
  inventory.Clear();
  EXPECT_EQ(inventory.GetAmount("stone"), 0);
  EXPECT_EQ(added.size(), 2u);
  EXPECT_EQ(removed.size(), 1u) << "Clear raises no event";
}

TEST_F(InventoryTest, TheInventorySurvivesARestart) {
  InventoryController::Instance().AddItem("wood", 7);
  InventoryController::Instance().AddItem("iron", 2);
  InventoryController::Instance().RemoveItems("iron", 1);
  game::StringIntMap copy = InventoryController::Instance().Copy();
  copy["wood"] = 100;
  EXPECT_EQ(InventoryController::Instance().GetAmount("wood"), 7) << "a copy is independent";
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  EXPECT_EQ(InventoryController::Instance().GetAmount("wood"), 7);
  EXPECT_EQ(InventoryController::Instance().GetAmount("iron"), 1);
}

}  // namespace

// The panel of a building that employs workers: its slots up to the first one of a later level
// (shown locked as a teaser), the worker in its slot, the no-worker notices with the panel open
// and closed, the panel at the top level, and a pooled panel handed to a building without
// workers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "building_panel_fixture.h"
#include "engine/core/event.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/baseui/building_info_harvest_context_ui.h"
#include "game/baseui/worker_slot_controller.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/harvesting_building.h"

namespace {

using baseui_test::BuildingPanelTest;
using game::BuildingInfoHarvestContextUI;
using game::WorkerSlotController;

// A building that employs workers, with its worker count set by the test.
class FakeHarvestBuilding : public game::BuildingController, public game::HarvestingBuilding {
 public:
  eng::Event<>& WorkerAssignmentChange() override { return change; }
  int ActiveWorkerCount() const override { return active; }
  eng::Event<> change;
  int active = 0;
};

class HarvestPanelTest : public BuildingPanelTest {
 protected:
  Building MakeCamp(uint32_t uid, int level, const eng::Vec3& at) {
    Db().SetData("b_level_" + std::to_string(uid), int32_t{level}, true);
    return MakeBuilding<FakeHarvestBuilding>(uid, at, "lumber_camp", "building_info_harvest");
  }
  // The looks of the slots shown, in order: W worker, E empty, L<level> locked.
  static std::string Slots(const BuildingInfoHarvestContextUI* panel) {
    std::string out;
    for (const auto& ref : panel->workerSlotControllers) {
      const WorkerSlotController* slot = ref.Get();
      if (!slot || !slot->gameObject()->activeSelf()) continue;
      if (slot->WorkerState->activeSelf()) out += "W ";
      if (slot->EmptyState->activeSelf()) out += "E ";
      if (slot->LockedState->activeSelf()) out += "L" + slot->UnlockLevel->text + " ";
    }
    return out;
  }
};

TEST_F(HarvestPanelTest, ShowsItsSlotsUpToOneLockedTeaserAndTellsWhenNobodyWorks) {
  game::PlayerLevelXPController::Instance().Override(2, 0);
  Building camp = MakeCamp(51, 1, eng::Vec3(0.0f));
  auto* building = static_cast<FakeHarvestBuilding*>(camp.building);
  Step();
  auto* panel = PanelOf<BuildingInfoHarvestContextUI>(camp);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Slots(panel), "E L2 ") << "level 1 opens one slot; the level-2 slot shows locked, the rest not";
  EXPECT_FALSE(Open(panel));
  EXPECT_TRUE(Shows(panel->IdleNoWorkerAssignedContainer.Get())) << "the small notice follows the closed panel";

  MoveAvatar(camp.boxAt);
  Step();
  ASSERT_TRUE(Open(panel));
  EXPECT_FALSE(Shows(panel->IdleNoWorkerAssignedContainer.Get()));
  EXPECT_TRUE(Shows(panel->ExpandedNoWorkerAssignedContainer.Get()));

  game::BuildingsSlotController& slots = game::BuildingsSlotController::Instance();
  ASSERT_TRUE(slots.AssignWorkerInstance("lumber_camp", 51, slots.CreateWorkerInstance("lumberjack"), false, std::nullopt));
  building->active = 1;
  building->change.Invoke();
  EXPECT_EQ(Slots(panel), "W L2 ");
  Step();
  EXPECT_FALSE(Shows(panel->ExpandedNoWorkerAssignedContainer.Get())) << "somebody works here now";
  MoveAvatar(eng::Vec3(40.0f, 0.0f, 40.0f));
  Step();
  EXPECT_FALSE(Shows(panel->IdleNoWorkerAssignedContainer.Get()));
}

TEST_F(HarvestPanelTest, StaysForItsWorkersAtTheTopLevelAndShowsNoneOnABuildingWithout) {
  game::PlayerLevelXPController::Instance().Override(14, 0);
  Building camp = MakeCamp(52, 6, eng::Vec3(0.0f));
  ASSERT_TRUE(camp.building->isMaxLevel);
  MoveAvatar(camp.boxAt);
  Step();
  auto* panel = PanelOf<BuildingInfoHarvestContextUI>(camp);
  ASSERT_NE(panel, nullptr) << "attached although its box is put away";
  EXPECT_TRUE(Open(panel));
  EXPECT_EQ(Slots(panel), "E E E E ");
  EXPECT_FALSE(Shows(panel->OrderComponentParent.Get())) << "no order at the top";
  EXPECT_FALSE(Shows(panel->ActivationBar.Get()));

  auto* building = static_cast<FakeHarvestBuilding*>(camp.building);
  EXPECT_EQ(building->change.Count(), 1u);
  camp.attacher->DeattachContextUI();
  EXPECT_EQ(building->change.Count(), 0u) << "a released panel stops listening to its building";
  EXPECT_EQ(game::BuildingsSlotController::Instance().onPopulationPoolChange.Count(), 0u);

  // The same kind of panel over a building that employs nobody: taken from the pool.
  Building hall = MakeBuilding(53, eng::Vec3(14.0f, 0.0f, 0.0f), "town_hall", "building_info_harvest");
  MoveAvatar(hall.boxAt);
  Step();
  ASSERT_EQ(PanelOf<BuildingInfoHarvestContextUI>(hall), panel);
  EXPECT_EQ(Slots(panel), "") << "the camp's slots are not left showing";
  EXPECT_FALSE(Shows(panel->IdleNoWorkerAssignedContainer.Get()));
  EXPECT_FALSE(Shows(panel->ExpandedNoWorkerAssignedContainer.Get()));
  EXPECT_EQ(building->change.Count(), 0u);
  EXPECT_TRUE(Open(panel));
}

}  // namespace

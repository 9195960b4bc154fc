// The island's harvesting buildings: each has its stack box and room for its workers' row clear
// of everything solid, and a lumber camp raised to its first level on the island is given its
// first worker, who fills the camp's box with wood from the land; after a restart the same worker
// is back. The stranded lumberjack joins the camp when the land grows over it, even before the
// camp has a slot for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/island_scene.h"
#include "engine/core/live.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "game/core/database.h"
#include "game/data/data_loader.h"
#include "game/economy/building_harvest_controller.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/stack_box.h"
#include "game/economy/worker_circle_inclusion_highlight_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/player_level.h"

namespace {

using game::BuildingHarvestController;

class IslandWorkers : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
  }
  // The island for a player of `level`, its land grown as far.
  static void Load(int level, float diameter) {
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
    game::PlayerLevelXPController::Instance().Override(level, 0);
    Db().SetData("player_level", int32_t{level}, true);
    Db().SetData("saved_diameter_Game_Base", diameter, true);
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find("Game_Base")->buildIndex);
    Step(2);
  }
  static BuildingHarvestController* Find(const std::string& id) {
    for (BuildingHarvestController* b : eng::FindObjectsOfType<BuildingHarvestController>())
      if (b->Id == id) return b;
    return nullptr;
  }
  // Closes whatever dialog a presentation opened, as a player's taps would.
  static void StepSecondsClosingDialogs(double seconds) {
    for (double t = 0.0; t < seconds; t += 0.5) {
      StepSeconds(0.5);
      if (game::DialogPanelController* dialogs = game::DialogPanelController::Instance(); dialogs && dialogs->IsActive())
        dialogs->CloseDialog(false);
    }
  }
};

TEST_F(IslandWorkers, EveryHarvestingBuildingHasItsBoxAndARowClearOfAnythingSolid) {
  // Every building finished, so its biggest look stands.
  for (const uint32_t uid : {0x49300002u, 0x49300003u, 0x49300005u, 0x49300006u})
    Db().SetData("b_level_" + std::to_string(uid), int32_t{10}, true);
  Load(18, 119.0f);
  const uint32_t solid = eng::LayerMask::GetMask("Environment", "EnvironmentWall", "Harvestable");
  // The stranded workers stand in the open too.
  for (const auto* w : eng::FindObjectsOfType<game::WorkerCircleInclusionHighlightController>(true)) {
    std::vector<eng::Collider*> found;
    eng::Physics::OverlapSphere(w->transform()->position() + eng::Vec3(0.0f, 0.9f, 0.0f), 0.5f, found, solid);
    for (eng::Collider* c : found) ADD_FAILURE() << c->gameObject()->name << " stands where " << w->gameObject()->name << " waits";
  }
  const char* ids[] = {"lumber_camp", "quarry", "farm", "iron_mine"};
  for (const char* id : ids) {
    SCOPED_TRACE(id);
    BuildingHarvestController* b = Find(id);
    ASSERT_NE(b, nullptr);
    game::StackBox* box = b->StackBox.Get();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->WorkerIdlePivot.Get(), nullptr);
    int top = 0;
    for (int level = 0; const game::BuildingUpgradeData* row = game::DataLoader::Instance().GetBuildingUpgradeData(id, level, false); ++level)
      top = std::max(top, row->unitCount);
    EXPECT_EQ(b->StartUnitCount, top) << "every slot comes with a free worker";
    std::vector<eng::Vec3> places = {box->transform()->position()};
    const eng::Transform* pivot = box->WorkerIdlePivot->transform();
    for (int index = -1; index < b->StartUnitCount - 1; ++index)
      places.push_back(pivot->position() + 1.3f * static_cast<float>(index) * pivot->forward());
    for (const eng::Vec3& p : places) {
      std::vector<eng::Collider*> found;
      eng::Physics::OverlapSphere(p + eng::Vec3(0.0f, 0.9f, 0.0f), 0.5f, found, solid);
      for (eng::Collider* c : found) ADD_FAILURE() << c->gameObject()->name << " stands at (" << p.x << ", " << p.z << ")";
    }
  }
}

TEST_F(IslandWorkers, TheLumberCampsFirstLevelBringsAWorkerWhoFillsItsBox) {
  eng::LogCapture log;
  Load(2, 55.0f);
  BuildingHarvestController* camp = Find("lumber_camp");
  ASSERT_NE(camp, nullptr);
  EXPECT_FALSE(camp->StackBox->gameObject()->activeSelf()) << "no box before its first level";
  camp->ForceCompleteUpgrade();
  ASSERT_EQ(camp->level, 1);
  ASSERT_EQ(camp->ActiveWorkerCount(), 1);
  EXPECT_TRUE(camp->StackBox->gameObject()->activeSelf());
  EXPECT_EQ(camp->StackBox->MaxSize, 20);
  StepSecondsClosingDialogs(45.0);
  EXPECT_GE(camp->StackBox->CurrentStack, 4) << "at least one load of wood in the box";
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load(2, 55.0f);
  camp = Find("lumber_camp");
  ASSERT_NE(camp, nullptr);
  EXPECT_EQ(camp->ActiveWorkerCount(), 1);
  EXPECT_GE(camp->StackBox->CurrentStack, 4) << "the box keeps its wood";
}

TEST_F(IslandWorkers, TheStrandedLumberjackJoinsTheCampWhenTheLandReachesIt) {
  eng::LogCapture log;
  Load(1, 48.0f);
  BuildingHarvestController* camp = Find("lumber_camp");
  ASSERT_NE(camp, nullptr);
  const auto stranded = eng::FindObjectsOfType<game::WorkerCircleInclusionHighlightController>();
  ASSERT_EQ(stranded.size(), 3u) << "a lumberjack, a miner and a farmer wait out on the land";
  EXPECT_EQ(camp->ActiveWorkerCount(), 0);
  game::CircleLandController* circle = game::CircleLandController::Instance();
  circle->OverrideDiameter(56.0f, circle->currentMaxDiameter(), true);
  StepSecondsClosingDialogs(6.0);
  ASSERT_EQ(camp->ActiveWorkerCount(), 1) << "the lumberjack works for the camp";
  EXPECT_EQ(camp->ActiveWorkerControllers[0]->GetWorkerInstance()->id, "lumberjack");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

  // The camp has no slot yet: the lumberjack is still its worker at the next visit, and takes the
  // slot of its first level.
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Load(1, 56.0f);
  camp = Find("lumber_camp");
  ASSERT_EQ(camp->ActiveWorkerCount(), 1);
  EXPECT_EQ(eng::FindObjectsOfType<game::WorkerCircleInclusionHighlightController>().size(), 2u) << "its stand is gone";
  camp->ForceCompleteUpgrade();
  EXPECT_EQ(game::BuildingsSlotController::Instance().GetAssignedWorkers("lumber_camp", camp->Uid()).size(), 1u);
  EXPECT_EQ(camp->ActiveWorkerCount(), 1) << "its one slot is the lumberjack's: no free worker this time";
  game::PlayerLevelXPController::Instance().Override(2, 0);
  camp->ForceCompleteUpgrade();
  EXPECT_EQ(camp->ActiveWorkerCount(), 2) << "the second slot comes with a free worker";
}

}  // namespace

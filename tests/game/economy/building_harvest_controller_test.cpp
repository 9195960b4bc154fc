// Harvesting buildings on the shipped lumber camp rows (slots 0, 1, 2, 2, 3, 4 by level; box 0, 20,
// 30, ...): free workers granted with upgrades and counted once across restarts, the assigned
// workers spawned again at every load in their row places, the box's capacity and offline rate
// set at creation and after each upgrade, a stranded worker joining (also with no slot free), and
// records the building cannot or no longer employs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/harvest_fixture.h"
#include "engine/core/live.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "game/economy/building_harvest_controller.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/stack_box.h"
#include "game/economy/worker_circle_inclusion_highlight_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/player_level.h"

namespace {

using eng::Vec3;
using game::BuildingHarvestController;
using game::NPCWorkerController;

constexpr uint32_t kCampId = 3201, kBoxId = 3202;

class HarvestBuildingTest : public testing_support::HarvestTest {
 protected:
  void SetUp() override {
    HarvestTest::SetUp();
    prefabs->prefabs.push_back(game::PrefabMap{"lumberjack", {WorkerPrefab()}});
    prefabs->prefabs.push_back(game::PrefabMap{"ghost", {WorkerPrefab()}});
    prefabs->Initialize();
    AddGround();
  }
  void TearDown() override {
    eng::WallClock::shift = {};
    HarvestTest::TearDown();
  }

  static void AddGround() {
    eng::GameObject* ground = eng::NewGameObject("Ground");
    ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<eng::BoxCollider>()->size = Vec3(200, 1, 200);
  }

  static std::shared_ptr<const eng::Prefab> WorkerPrefab() {
    static const auto prefab = std::make_shared<const eng::Prefab>(eng::Prefab{"test_worker", [](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Worker", parent);
      auto* capsule = go->AddComponent<eng::CapsuleCollider>();
      capsule->center = Vec3(0, 0.9f, 0);
      capsule->radius = 0.4f;
      capsule->height = 1.8f;
      go->AddComponent<eng::Rigidbody>()->SetFreezeRotation(true);
      go->AddComponent<game::NPCController>();
      auto* h = go->AddComponent<game::HarvesterController>();
      h->HarvestRadius = 1.0f;
      h->DisableAutoHarvest = true;
      h->HarvestAnimationTrigger.clear();
      go->AddComponent<NPCWorkerController>();
      return go;
    }});
    return prefab;
  }

  // The camp at (10, 0, 0) with its box beside it; the box's idle pivot looks along +x.
  BuildingHarvestController* MakeCamp(int startUnits) {
    game::PlayerLevelXPController::Instance().Override(15, 0);
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("LumberCamp");
    go->transform()->SetPosition(Vec3(10, 0, 0));
    go->AddComponent<game::UniqueID>()->SetSpecificID(kCampId);
    eng::GameObject* boxObject = eng::NewGameObject("StackBox", go->transform());
    boxObject->transform()->localPosition = Vec3(0, 0, -4);
    boxObject->AddComponent<game::UniqueID>()->SetSpecificID(kBoxId);
    auto* box = boxObject->AddComponent<game::StackBox>();
    box->WorkerIdlePivot = eng::NewGameObject("WorkerIdlePivot", boxObject->transform());
    box->WorkerIdlePivot->transform()->localPosition = Vec3(0, 0, -2);
    box->WorkerIdlePivot->transform()->LookAt(box->WorkerIdlePivot->transform()->position() + Vec3(1, 0, 0));
    auto* camp = go->AddComponent<BuildingHarvestController>();
    camp->Id = "lumber_camp";
    camp->StackBox = box;
    camp->StartUnitCount = startUnits;
    return camp;
  }

  // A new process and scene, then the camp again.
  BuildingHarvestController* RestartWithCamp(int startUnits) {
    EXPECT_TRUE(Db().ForceWriteSave());
    Restart();
    Rebuild();
    AddGround();
    return MakeCamp(startUnits);
  }

  static void SetLevel(int level) { Db().SetData("b_level_" + std::to_string(kCampId), int32_t{level}, true); }

  static void CompleteUpgrades(BuildingHarvestController* camp, int count) {
    for (int i = 0; i < count; ++i) camp->ForceCompleteUpgrade();
  }

  static int WorkerObjects() { return static_cast<int>(eng::Live<NPCWorkerController>().size()); }
  static int Assigned() {
    return static_cast<int>(game::BuildingsSlotController::Instance().GetAssignedWorkers("lumber_camp", kCampId).size());
  }
};

TEST_F(HarvestBuildingTest, FreeWorkersComeWithUpgradesAndAreCountedOnceAcrossRestarts) {
  // With two free workers: one at level 1 (one slot), one more at level 2, then none.
  struct Step {
    int upgrades, level, workers, grantedSoFar, boxSize;
  };
  const Step steps[] = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 20}, {1, 2, 2, 2, 30}, {1, 3, 2, 2, 40}, {2, 5, 2, 2, 80}};
  BuildingHarvestController* camp = MakeCamp(2);
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "level " << s.level);
    CompleteUpgrades(camp, s.upgrades);
    ASSERT_EQ(camp->level, s.level);
    EXPECT_EQ(camp->ActiveWorkerCount(), s.workers);
    EXPECT_EQ(WorkerObjects(), s.workers) << "one object per worker";
    EXPECT_EQ(Assigned(), s.workers);
    EXPECT_EQ(camp->AddedSoFar(), s.grantedSoFar);
    EXPECT_EQ(camp->StackBox->gameObject()->activeSelf(), s.boxSize > 0);
    if (s.boxSize > 0) {
      EXPECT_EQ(camp->StackBox->MaxSize, s.boxSize);
    }
    EXPECT_EQ(camp->StackBox->OfflineEarningsMult, s.workers);

    // A restart brings the same workers back, in their row places, and grants nothing new.
    camp = RestartWithCamp(2);
    EXPECT_EQ(camp->ActiveWorkerCount(), s.workers);
    EXPECT_EQ(WorkerObjects(), s.workers);
    EXPECT_EQ(camp->AddedSoFar(), s.grantedSoFar);
    EXPECT_EQ(camp->StackBox->OfflineEarningsMult, s.workers) << "counted before the box produces";
    const Vec3 pivot = camp->StackBox->WorkerIdlePivot->transform()->position();
    for (int i = 0; i < s.workers; ++i) {
      NPCWorkerController* worker = camp->ActiveWorkerControllers[static_cast<size_t>(i)].Get();
      ASSERT_NE(worker, nullptr);
      EXPECT_EQ(worker->Index(), i - 1) << "the first idles at -1";
      EXPECT_EQ(worker->Employer(), camp);
      const Vec3 at = worker->transform()->position();
      EXPECT_NEAR(at.x, pivot.x + static_cast<float>(i - 1), 1e-3f) << "one harvest radius apart along the pivot";
      EXPECT_NEAR(at.z, pivot.z, 1e-3f);
    }
  }
}

TEST_F(HarvestBuildingTest, TheBoxProducesOfflineAtTheRateOfTheWorkersCountedAtCreation) {
  SetLevel(4);
  BuildingHarvestController* camp = MakeCamp(0);
  auto& slots = game::BuildingsSlotController::Instance();
  for (int i = 0; i < 2; ++i) slots.AssignWorkerInstance("lumber_camp", kCampId, slots.CreateWorkerInstance("lumberjack"), false, {});
  EXPECT_EQ(camp->ActiveWorkerCount(), 2);
  EXPECT_EQ(camp->StackBox->OfflineEarningsMult, 0) << "workers hired in play raise the rate only at the next upgrade or load";
  Step();

  // Closed for 100 s: one unit every 10 s per worker (the box holds 60).
  camp = RestartWithCamp(0);
  eng::WallClock::shift = eng::TimeSpan::FromSeconds(100.0);
  Step();
  EXPECT_EQ(camp->StackBox->OfflineEarningsMult, 2);
  EXPECT_NEAR(camp->StackBox->CurrentStack, 20, 1);
  EXPECT_EQ(camp->StackBox->OfflineCollectProduceId, "wood");

  // A stranded worker joins: the rate stays until the next upgrade, which counts it.
  eng::GameObject* stranded = eng::Instantiate(*WorkerPrefab(), Vec3(-20, 0, 5), eng::QuatIdentity());
  camp->ForceAssignOutsideWorker(slots.CreateWorkerInstance("lumberjack"), stranded->GetComponent<NPCWorkerController>());
  EXPECT_EQ(camp->StackBox->OfflineEarningsMult, 2);
  camp->ForceCompleteUpgrade();
  ASSERT_EQ(camp->level, 5);
  EXPECT_EQ(camp->StackBox->OfflineEarningsMult, 3);
}

TEST_F(HarvestBuildingTest, AStrandedWorkerTakesAFreeSlotAndIsBroughtBackByItsBuilding) {
  SetLevel(2);
  BuildingHarvestController* camp = MakeCamp(0);
  int upgradeNotices = 0, changes = 0;
  camp->onUpgrade.Add([&](game::BuildingController*) { ++upgradeNotices; });
  camp->onWorkerAssignmentChange.Add([&] { ++changes; });
  eng::GameObject* stranded = eng::Instantiate(*WorkerPrefab(), Vec3(-20, 0, 5), eng::QuatIdentity());
  auto* worker = stranded->GetComponent<NPCWorkerController>();
  Step();
  EXPECT_EQ(worker->Employer(), nullptr);
  ASSERT_TRUE(camp->HasFreeWorkerSlot());
  camp->ForceAssignOutsideWorker(game::BuildingsSlotController::Instance().CreateWorkerInstance("lumberjack"), worker);
  EXPECT_EQ(worker->Employer(), camp);
  EXPECT_EQ(worker->Index(), -1);
  EXPECT_EQ(WorkerObjects(), 1) << "the assignment spawns nothing more";
  EXPECT_EQ(Assigned(), 1);
  EXPECT_EQ(upgradeNotices, 1);
  EXPECT_EQ(changes, 2) << "once from the assignment, once from the join";
  StepSeconds(12.0);
  const Vec3 place = worker->GetIdlePosition();
  EXPECT_LT(std::hypot(worker->transform()->position().x - place.x, worker->transform()->position().z - place.z), 0.6f)
      << "it walks to its place by the box";

  camp = RestartWithCamp(0);
  EXPECT_EQ(WorkerObjects(), 1);
  EXPECT_EQ(camp->ActiveWorkerCount(), 1);

  // With every slot taken the worker still works here; its record waits in the pool, the camp
  // brings it back at every load, and the next slot that opens is its own.
  SetLevel(1);
  camp = RestartWithCamp(0);
  ASSERT_FALSE(camp->HasFreeWorkerSlot());
  worker = eng::Instantiate(*WorkerPrefab(), Vec3(-20, 0, 5), eng::QuatIdentity())->GetComponent<NPCWorkerController>();
  const game::WorkerRef joined = game::BuildingsSlotController::Instance().CreateWorkerInstance("lumberjack");
  camp->ForceAssignOutsideWorker(joined, worker);
  EXPECT_EQ(worker->Employer(), camp);
  EXPECT_EQ(Assigned(), 1);
  EXPECT_TRUE(game::BuildingsSlotController::Instance().IsInPool(joined));
  for (int restart = 0; restart < 2; ++restart) {
    camp = RestartWithCamp(0);
    EXPECT_EQ(WorkerObjects(), 2) << "restart " << restart;
    EXPECT_EQ(camp->ActiveWorkerCount(), 2);
  }
  camp->ForceCompleteUpgrade();
  ASSERT_EQ(camp->level, 2);
  EXPECT_EQ(Assigned(), 2) << "the new slot is the waiting worker's";
  EXPECT_FALSE(game::BuildingsSlotController::Instance().IsInPool(joined));
  EXPECT_EQ(WorkerObjects(), 2);
}

TEST_F(HarvestBuildingTest, TheDataCheckWantsAStrandedWorkerOfAKindItsBuildingHires) {
  BuildingHarvestController* camp = MakeCamp(0);
  struct Case {
    const char* kind;
    const char* problem;  // empty: none
  };
  for (const Case& c : {Case{"lumberjack", ""}, Case{"miner", "a \"miner\" fills no slot of \"lumber_camp\", which hires \"lumberjack\""}}) {
    SCOPED_TRACE(c.kind);
    eng::GameObject* go = eng::Instantiate(*WorkerPrefab(), Vec3(-20, 0, 5), eng::QuatIdentity());
    go->AddComponent<game::UniqueID>()->SetSpecificID(3300 + static_cast<uint32_t>(*c.problem ? 1 : 0));
    auto* stranded = go->AddComponent<game::WorkerCircleInclusionHighlightController>();
    stranded->WorkerId = c.kind;
    stranded->AssignToBuilding = camp;
    stranded->DestroyGObjectIfIncluded = true;
    std::vector<std::string> problems;
    stranded->CheckDesign(problems, game::DataLoader::Instance());
    if (*c.problem) {
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0], c.problem);
    } else {
      EXPECT_TRUE(problems.empty()) << problems.front();
    }
  }
}

TEST_F(HarvestBuildingTest, RecordsItCannotOrNoLongerEmploysLeaveNoObject) {
  SetLevel(4);
  BuildingHarvestController* camp = MakeCamp(0);
  auto& slots = game::BuildingsSlotController::Instance();
  game::WorkerRef kept = slots.CreateWorkerInstance("lumberjack");
  game::WorkerRef leaving = slots.CreateWorkerInstance("lumberjack");
  slots.AssignWorkerInstance("lumber_camp", kCampId, kept, false, {});
  slots.AssignWorkerInstance("lumber_camp", kCampId, leaving, false, {});
  slots.AssignWorkerInstance("quarry", kCampId + 1, slots.CreateWorkerInstance("lumberjack"), false, {});
  EXPECT_EQ(camp->ActiveWorkerCount(), 2) << "another building's assignment is not ours";
  camp->OnWorkerAssigned("lumber_camp", kCampId, kept, false, {});
  EXPECT_EQ(WorkerObjects(), 2) << "a record assigned twice has one object";

  slots.RemoveWorkerInstance("lumber_camp", kCampId, leaving);
  Step();
  EXPECT_EQ(camp->ActiveWorkerCount(), 1);
  EXPECT_EQ(WorkerObjects(), 1);
  EXPECT_EQ(camp->ActiveWorkerControllers[0]->GetWorkerInstance(), kept);

  // A kind with a template but no WORKERS row is named and not spawned.
  eng::LogCapture log;
  slots.AssignWorkerInstance("lumber_camp", kCampId, slots.CreateWorkerInstance("ghost"), false, {});
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "\"ghost\" has no WORKERS row"));
  EXPECT_EQ(WorkerObjects(), 1);
}

}  // namespace

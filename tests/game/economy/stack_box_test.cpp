// Stack boxes: the model grid, capacity, restoring a saved content, offline production by the
// wall clock, the avatar emptying a box by standing in it, and workers unloading into one.
#include <gtest/gtest.h>

#include <cmath>

#include "common/harvest_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "game/core/database.h"
#include "game/core/main.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/stack_box.h"
#include "game/world/produce_pool.h"

namespace {

using game::StackBox;
using testing_support::HarvestTest;

constexpr uint32_t kBoxId = 3131;

class StackBoxTest : public HarvestTest {
 protected:
  void SetUp() override {
    HarvestTest::SetUp();
    // A clock that stands still between the frames: only the shifts move it.
    eng::WallClock::fixedUtcTicks = eng::DateTime::UnixEpochTicks + 1'800'000'000LL * eng::TimeSpan::TicksPerSecond;
  }
  void TearDown() override {
    eng::WallClock::shift = {};
    eng::WallClock::fixedUtcTicks = 0;
    HarvestTest::TearDown();
  }

  // A box with a trigger volume, set up by `more` before it wakes (as its building would).
  static StackBox* MakeBox(const std::function<void(StackBox*)>& more = {}, const eng::Vec3& at = eng::Vec3(0.0f),
                           uint32_t id = kBoxId) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("StackBox");
    go->layer = eng::LayerMask::NameToLayer("Trigger");
    go->transform()->SetPosition(at);
    go->AddComponent<game::UniqueID>()->SetSpecificID(id);
    auto* trigger = go->AddComponent<eng::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = eng::Vec3(3.0f, 2.0f, 3.0f);
    auto* box = go->AddComponent<StackBox>();
    if (more) more(box);
    return box;
  }
  static game::StringIntMap SavedContent() {
    auto saved = Db().GetData(std::string("stacked_c_") + std::to_string(kBoxId), std::shared_ptr<game::StringIntMap>());
    return saved ? *saved : game::StringIntMap{};
  }
  static void SaveAndRestart() {
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
  }
  // A worker-like harvester carrying `units` wood with models on its back.
  game::HarvesterController* Carrier(int units) {
    auto* h = MakeHarvester(eng::Vec3(20.0f, 0.0f, 0.0f), 1.0f, 1.0f, [](game::HarvesterController* c) {
      c->Display3dStack = true;
      c->DisableAutoHarvest = true;
    });
    Step();
    for (int i = 0; i < units; ++i) {
      auto* p = game::ProducePool::Take("produce_wood", eng::Vec3(20.0f, 3.0f, 0.0f));
      p->Spawn("wood", eng::Vec3(20.0f, 3.0f, 0.0f), h, false);
      h->AddStacks(p, 1);
    }
    return h;
  }
};

TEST_F(StackBoxTest, ModelsFillRowsThenColumnsThenFloors) {
  auto* box = MakeBox([](StackBox* b) { b->MaxSize = 60; });
  Step();
  auto* carrier = Carrier(30);
  carrier->DropHarvestsToBox(box);
  ASSERT_EQ(box->Stacked3dObjects.size(), 30u);
  const struct {
    int unit;
    eng::Vec3 at;
  } cells[] = {{0, {0, 0, 0}}, {4, {4, 0, 0}}, {5, {0, 0, 2}}, {25, {0, 1, 0}}};
  for (const auto& c : cells)
    EXPECT_EQ(box->Stacked3dObjects[c.unit]->transform()->localPosition, c.at) << "unit " << c.unit;
  EXPECT_EQ(carrier->GetStackedObjectCount(), 0);
}

TEST_F(StackBoxTest, AFullBoxTakesNoMoreAndTheRestOfTheLoadIsLost) {
  auto* box = MakeBox();
  Step();
  box->AddStack(6, "stone");
  auto* carrier = Carrier(6);
  carrier->DropHarvestsToBox(box);
  EXPECT_EQ(box->CurrentStack, 10);
  EXPECT_EQ(box->Stacked3dObjects.size(), 4u);
  EXPECT_EQ(box->CollectedHarvestProduces->Get("wood"), 4);
  EXPECT_TRUE(carrier->GetWallet().empty());
  EXPECT_EQ(carrier->GetStackedObjectCount(), 0) << "its carried models are all gone";
  // Beyond the grid: counted, not shown.
  auto* big = MakeBox([](StackBox* b) {
    b->MaxSize = 60;
    b->MaxFloor = 1;
  }, eng::Vec3(40.0f, 0.0f, 0.0f), kBoxId + 1);
  Step();
  Carrier(30)->DropHarvestsToBox(big);
  EXPECT_EQ(big->CurrentStack, 30);
  EXPECT_EQ(big->Stacked3dObjects.size(), 25u);
}

// A building that gives its box the capacity of its level in its own creation step, whichever
// of the two is created first.
class TestBuilding : public eng::Component {
 public:
  eng::Ref<StackBox> box;
  void Awake() override { box->MaxSize = 20; }
};

TEST_F(StackBoxTest, ARestoreKeepsWhatTheBuildingsCapacityHolds) {
  Db().SetData("stacked_c_" + std::to_string(kBoxId),
               std::make_shared<game::StringIntMap>(game::StringIntMap{{"wood", 15}, {"mystery", 2}}), true);
  SaveAndRestart();
  eng::LogCapture log;
  StackBox* box = nullptr;
  {
    eng::ConstructionScope scope;
    box = MakeBox();
    eng::NewGameObject("Building")->AddComponent<TestBuilding>()->box = box;
  }
  Step();
  EXPECT_EQ(box->CurrentStack, 17);
  EXPECT_EQ(box->Stacked3dObjects.size(), 15u) << "the unknown item is kept as a count without models";
  EXPECT_EQ(SavedContent().Get("wood"), 15);
  EXPECT_EQ(SavedContent().Get("mystery"), 2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "mystery"));
}

TEST_F(StackBoxTest, OfflineProductionPaysTheTimeAwayUpToTheCapacity) {
  struct Case {
    const char* name;
    double awaySeconds;
    int workers;
    int expected;
  };
  const Case cases[] = {
      {"no time", 0.0, 2, 0},           {"one second", 1.0, 2, 1},      {"one period", 10.0, 1, 1},
      {"25 s, two workers", 25.0, 2, 5}, {"a day", 86400.0, 2, 30},      {"a year", 3.2e7, 3, 30},
      {"no workers", 3600.0, 0, 0},      {"clock set back", -7200.0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuild();
    testing_support::EraseSaveFiles();
    Restart();
    eng::WallClock::shift = {};
    auto configure = [&](StackBox* b) {
      b->MaxSize = 30;
      b->OfflineCollectProduceId = "stone";
      b->OfflineEarningsMult = c.workers;
    };
    MakeBox(configure);
    Step();  // the first start stamps the clock and produces nothing
    Rebuild();  // the box's end stamps it again
    SaveAndRestart();
    const eng::DateTime stamped = Db().GetData("stacked_t_" + std::to_string(kBoxId), eng::DateTime());
    eng::WallClock::shift = eng::TimeSpan::FromSeconds(c.awaySeconds);
    auto* box = MakeBox(configure);
    Step();
    EXPECT_EQ(box->CurrentStack, c.expected);
    EXPECT_EQ(static_cast<int>(box->Stacked3dObjects.size()), c.expected);
    const eng::DateTime now = Db().GetData("stacked_t_" + std::to_string(kBoxId), eng::DateTime());
    if (c.awaySeconds < 0) EXPECT_EQ(now, stamped) << "the stamp does not move back";
    else EXPECT_GE(now, stamped) << "stamped again after the check";
  }
}

TEST_F(StackBoxTest, PlayTimeIsNotPaidEvenWhenTheAppIsKilledInTheBackground) {
  auto configure = [](StackBox* b) {
    b->MaxSize = 30;
    b->OfflineCollectProduceId = "stone";
  };
  {
    eng::ConstructionScope scope;
    eng::NewGameObject("Main")->AddComponent<game::Main>()->LevelId = "Game_Base";
    MakeBox(configure);
  }
  Step(2);  // the host relays pauses once it has lived through a frame
  // An hour of play, then the app goes to the background and the system kills it there.
  eng::WallClock::shift = eng::TimeSpan::FromSeconds(3600.0);
  eng::Runtime::Get().PostNotification(eng::AppNotification::Pause);
  Step();
  // Killed: whatever the objects' teardown stamps never reaches the file.
  Rebuild();
  Restart();
  auto* box = MakeBox(configure);
  Step();
  EXPECT_EQ(box->CurrentStack, 0) << "the pause's stamp was in the save";
}

TEST_F(StackBoxTest, TheAvatarStandingInTheBoxTakesTheWholeContent) {
  auto* box = MakeBox([](StackBox* b) { b->MaxSize = 50; });
  Step();
  Carrier(12)->DropHarvestsToBox(box);
  box->AddStack(3, "stone");
  ASSERT_EQ(box->CurrentStack, 15);
  auto* avatar = MakeHarvester(eng::Vec3(10.0f, 0.0f, 0.0f), 1.0f, 1.0f, [](game::HarvesterController* h) {
    h->SyncWithGlobalInventory = true;
    h->IsPlayer = true;
  });
  game::InventoryController::Instance().AddItem("wood", 1);
  StepSeconds(0.2);
  EXPECT_EQ(box->CurrentStack, 15) << "nothing until the avatar stands in it";
  avatar->transform()->SetPosition(eng::Vec3(0.5f, 0.0f, 0.0f));
  StepSeconds(0.1);
  EXPECT_EQ(box->CurrentStack, 0);
  EXPECT_TRUE(SavedContent().empty());
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("wood"), 13);
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("stone"), 3);
  EXPECT_EQ(avatar->GetWallet().Get("wood"), 13);
  StepSeconds(1.0);
  int flying = 0;
  for (const auto& m : box->Stacked3dObjects) flying += m ? 1 : 0;
  EXPECT_EQ(flying, 0) << "the models flew to the avatar and are gone";
}

}  // namespace

// The worker slot register: slots open with the building's level, assignments and the pool are
// announced and survive a restart, and damaged or outdated records are mended on load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "game/core/database.h"
#include "game/economy/buildings_slot_controller.h"

namespace {

using game::BuildingsSlotController;
using game::WorkerRef;

// lumber_camp opens one slot at level 1, one at 2, one at 4 and one at 5.
constexpr const char* kCamp = "lumber_camp";
constexpr uint32_t kUid = 4242;

class BuildingsSlotTest : public testing_support::SaveTest {
 protected:
  static BuildingsSlotController& Slots() { return BuildingsSlotController::Instance(); }
  static void SetLevel(int level) { Db().SetData("b_level_" + std::to_string(kUid), int32_t{level}, true); }
};

TEST_F(BuildingsSlotTest, SlotsOpenWithTheBuildingLevel) {
  const auto& record = Slots().GetBuildingSlotData(kCamp, kUid);
  ASSERT_EQ(record.SlotData.size(), 4u);
  EXPECT_EQ(record.SlotData.at(2).unlockLevel, 4);
  struct Case {
    int level, free, total;
    bool slot1Purchased;
  };
  for (const Case& c : {Case{0, 0, 0, false}, Case{1, 1, 1, false}, Case{2, 2, 2, true}, Case{3, 2, 2, true},
                        Case{4, 3, 3, true}, Case{5, 4, 4, true}, Case{9, 4, 4, true}}) {
    SetLevel(c.level);
    EXPECT_EQ(Slots().GetFreeWorkerSlotCount(kCamp, kUid), c.free) << "level " << c.level;
    EXPECT_EQ(Slots().GetTotalSlotCount(kCamp, kUid), c.total) << "level " << c.level;
    EXPECT_EQ(Slots().IsSlotPurchased(kCamp, kUid, 1), c.slot1Purchased) << "level " << c.level;
  }
  EXPECT_TRUE(Slots().IsSlotPurchased(kCamp, kUid, 17)) << "a slot that does not exist counts as purchased";
  EXPECT_FALSE(Slots().CanPuchaseSlot(kCamp, kUid, 17));
}

TEST_F(BuildingsSlotTest, AWorkerTakesTheFirstOpenSlotOnlyAndAnnouncesIt) {
  SetLevel(1);
  std::vector<std::string> events;
  Slots().onWorkerAssignementAdd.Add([&](const std::string& b, uint32_t u, const WorkerRef& w, bool animate, auto&) {
    events.push_back("add " + b + " " + std::to_string(u) + " " + std::to_string(w->uniqueId) + (animate ? " a" : ""));
  });
  Slots().onWorkerAssignementRemove.Add(
      [&](const std::string&, uint32_t, const WorkerRef& w, bool, auto&) { events.push_back("remove " + std::to_string(w->uniqueId)); });
  Slots().onWorkerAssignementChange.Add([&](const std::string&, uint32_t, const WorkerRef&, bool, auto&) { events.push_back("change"); });

  WorkerRef first = Slots().CreateWorkerInstance("lumberjack");
  WorkerRef second = Slots().CreateWorkerInstance("lumberjack");
  EXPECT_EQ(first->uniqueId, 1);
  EXPECT_EQ(second->uniqueId, 2);
  EXPECT_TRUE(Slots().AssignWorkerInstance(kCamp, kUid, first, true, std::nullopt));
  // Level 1 opens one slot: the locked slots 1..3 cost nothing but must not take a worker.
  EXPECT_FALSE(Slots().AssignWorkerInstance(kCamp, kUid, second, false, std::nullopt));
  EXPECT_FALSE(Slots().HasFreeWorkerSlots(kCamp, kUid));
  EXPECT_TRUE(Slots().IsWorkerAssigned(kCamp, kUid, first));
  EXPECT_FALSE(Slots().IsWorkerAssigned(kCamp, kUid, second));

  SetLevel(2);
  Slots().AddWorkerToPool(second);
  EXPECT_TRUE(Slots().IsInPool(second));
  Slots().AssignWorkerInstances(kCamp, kUid, {second});
  EXPECT_FALSE(Slots().IsInPool(second)) << "an assigned worker leaves the pool";
  EXPECT_EQ(Slots().GetAssignedWorkers(kCamp, kUid), (game::WorkerList{first, second}));

  // Removal looks for the very record, not an equal one.
  auto lookalike = std::make_shared<game::WorkerInstance>(*first);
  Slots().RemoveWorkerInstance(kCamp, kUid, lookalike);
  EXPECT_TRUE(Slots().IsWorkerAssigned(kCamp, kUid, first));
  Slots().RemoveWorkerInstance(kCamp, kUid, first);
  EXPECT_TRUE(Slots().IsInPool(first));
  EXPECT_EQ(Slots().GetBuildingOfAssignedWorker(second)->UniqueId, kUid);
  EXPECT_EQ(Slots().GetBuildingOfAssignedWorker(first), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"add lumber_camp 4242 1 a", "change", "add lumber_camp 4242 2", "change",
                                              "remove 1", "change"}));
}

TEST_F(BuildingsSlotTest, SlotsPoolAndWorkerIdsSurviveARestart) {
  SetLevel(2);
  WorkerRef a = Slots().CreateWorkerInstance("lumberjack");
  WorkerRef b = Slots().CreateWorkerInstance("miner");
  WorkerRef c = Slots().CreateWorkerInstance("farmer");
  Slots().AssignWorkerInstance(kCamp, kUid, a, false, std::nullopt);
  Slots().AssignWorkerInstance(kCamp, kUid, b, false, std::nullopt);
  Slots().AddWorkerToPool(c);
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();

  const auto& record = Slots().GetBuildingSlotData(kCamp, kUid);
  ASSERT_EQ(record.SlotData.size(), 4u);
  ASSERT_TRUE(record.SlotData.at(0).WorkerInstance);
  EXPECT_EQ(record.SlotData.at(0).WorkerInstance->id, "lumberjack");
  EXPECT_EQ(record.SlotData.at(1).WorkerInstance->uniqueId, b->uniqueId);
  EXPECT_FALSE(record.SlotData.at(2).WorkerInstance);
  EXPECT_TRUE(Slots().IsInPool(c));
  EXPECT_EQ(Slots().GetAllWorkers().size(), 3u);
  EXPECT_EQ(Slots().GetAllWorkersInPool({}, "farmer").size(), 1u);
  EXPECT_EQ(Slots().CreateWorkerInstance("porter")->uniqueId, 4) << "ids go on from the saved counter";
}

TEST_F(BuildingsSlotTest, LoadingMendsDamagedAndOutdatedRecords) {
  // A record without a unique id, and one saved when the camp had fewer slots.
  const std::string saved =
      R"({"all_slot_data_instance":{"value":[{"BuildingId":"lumber_camp","UniqueId":0,"SlotData":{}},)"
      R"({"BuildingId":"lumber_camp","UniqueId":4242,"SlotData":{"0":{"index":0,"unlockLevel":1,"cost":0,)"
      R"("purchased":true,"WorkerInstance":{"id":"lumberjack","uniqueId":7}}}}]},"worker_index":{"value":7}})";
  std::string error;
  ASSERT_TRUE(Db().LoadJsonText(saved, error)) << error;
  EXPECT_EQ(Slots().AllSlotData().size(), 1u) << "the record without a unique id is dropped";
  const auto& record = Slots().GetBuildingSlotData(kCamp, kUid);
  EXPECT_EQ(record.SlotData.size(), 4u) << "the table's new slots are added";
  EXPECT_EQ(record.SlotData.at(0).WorkerInstance->uniqueId, 7) << "saved slots keep their workers";

  // A building without slots gets a record, but nothing is saved for it.
  EXPECT_TRUE(Slots().GetBuildingSlotData("town_hall", 5).SlotData.empty());
  EXPECT_EQ(Slots().AllSlotData().size(), 1u);

  // A slot map with a key that is not a number is damage, reported rather than guessed at.
  ASSERT_TRUE(Db().LoadJsonText(R"({"all_slot_data_instance":{"value":[{"BuildingId":"a","UniqueId":3,"SlotData":{"one":{}}}]}})", error));
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  EXPECT_TRUE(Slots().AllSlotData().empty());
}

}  // namespace

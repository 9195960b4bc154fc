// Workers on the real physics step: a worker goes round harvest, carry and unload until its
// building's box is full, finds its target again after a shove off its line, takes a load home
// when its hits bring no produce, gives up a target a wall keeps it from, and stands still while
// its building holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/harvest_fixture.h"
#include "engine/core/time.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/stack_box.h"
#include "game/economy/fixed_worker_employer.h"
#include "game/world/npc_controller.h"

namespace {

using eng::Vec3;
using game::NPCWorkerController;
using State = NPCWorkerController::State;


const char* Name(State s) {
  switch (s) {
    case State::Idle: return "Idle";
    case State::GotoHarvest: return "GotoHarvest";
    case State::Harvest: return "Harvest";
    case State::GotoDropHarvest: return "GotoDropHarvest";
  }
  return "?";
}

class WorkerTest : public testing_support::HarvestTest {
 protected:
  void SetUp() override {
    HarvestTest::SetUp();
    eng::GameObject* ground = eng::NewGameObject("Ground");
    ground->transform()->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<eng::BoxCollider>()->size = Vec3(200, 1, 200);
  }

  // A camp at the origin whose box (of `boxSize`) has its idle pivot facing +x.
  game::FixedWorkerEmployer* MakeCamp(int boxSize) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("Camp");
    auto* camp = go->AddComponent<game::FixedWorkerEmployer>();
    camp->row.id = "lumber_camp";
    camp->row.harvestId = "wood";
    camp->row.stackMaxSize = boxSize;
    eng::GameObject* boxObject = eng::NewGameObject("StackBox", go->transform());
    boxObject->AddComponent<game::UniqueID>()->SetSpecificID(777);
    auto* box = boxObject->AddComponent<game::StackBox>();
    box->MaxSize = boxSize;
    box->WorkerIdlePivot = eng::NewGameObject("IdlePivot", boxObject->transform());
    box->WorkerIdlePivot->transform()->SetPosition(Vec3(2, 0, -2));
    box->WorkerIdlePivot->transform()->LookAt(Vec3(3, 0, -2));
    camp->box = box;
    return camp;
  }

  // A lumberjack (carry 4, 1 hit a second, 3.5 units a second) employed by `camp`.
  NPCWorkerController* MakeWorker(game::FixedWorkerEmployer* camp, const Vec3& at, int index = 0) {
    NPCWorkerController* worker = nullptr;
    {
      eng::ConstructionScope scope;
      eng::GameObject* go = eng::NewGameObject("Worker");
      go->transform()->SetPosition(at);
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
      worker = go->AddComponent<NPCWorkerController>();
    }
    worker->Init(camp, game::BuildingsSlotController::Instance().CreateWorkerInstance("lumberjack"), index);
    return worker;
  }

  // Steps until `done` or `seconds` pass; every state change is recorded.
  static bool RunUntil(NPCWorkerController* w, double seconds, const std::function<bool()>& done,
                       std::vector<std::string>* states = nullptr) {
    const double end = eng::Time::time + seconds;
    State last = w->CurrentState();
    while (eng::Time::time < end) {
      Step();
      if (states && w->CurrentState() != last) states->push_back(Name(last = w->CurrentState()));
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(WorkerTest, AWorkerGoesRoundUntilItsBoxIsFullThenWaitsInItsRow) {
  game::FixedWorkerEmployer* camp = MakeCamp(8);
  for (int i = 0; i < 3; ++i)
    MakeHarvestable(Vec3(9.0f + 2.0f * static_cast<float>(i), 0, 6.0f), {.stacks = 4, .readyAwake = true});
  NPCWorkerController* worker = MakeWorker(camp, Vec3(2, 0, -2));
  EXPECT_EQ(worker->MaxHarvestCarry(), 4);
  std::vector<std::string> states;
  ASSERT_TRUE(RunUntil(worker, 40.0, [&] { return camp->box->CurrentStack >= 8; }, &states))
      << "box holds " << camp->box->CurrentStack;
  // Two loads of four: each trip is the same round of transitions.
  const std::vector<std::string> trip = {"GotoHarvest", "Harvest", "GotoDropHarvest", "Idle"};
  std::vector<std::string> twoTrips = trip;
  twoTrips.insert(twoTrips.end(), trip.begin(), trip.end());
  EXPECT_EQ(states, twoTrips);
  EXPECT_EQ(worker->RealCarryAmount(), 0);
  EXPECT_EQ(worker->CurrentHarvestCarry(), 0);

  // A full box sends the worker to its place in the row and keeps it there.
  StepSeconds(6.0);
  EXPECT_EQ(worker->CurrentState(), State::Idle);
  const Vec3 place = worker->GetIdlePosition();
  EXPECT_NEAR(place.x, 2.0f, 1e-4f) << "index 0 stands on the pivot";
  const Vec3 at = worker->transform()->position();
  EXPECT_LT(std::hypot(at.x - place.x, at.z - place.z), 0.6f);
  for (auto* h : eng::Live<game::HarvestableController>()) EXPECT_FALSE(h->IsWorkerTarget) << "targets are released";
}

TEST_F(WorkerTest, IdlePlacesFollowThePivotsForwardByHarvestRadius) {
  game::FixedWorkerEmployer* camp = MakeCamp(8);
  struct Case {
    int index;
    float x;
  };
  for (const Case& c : {Case{-1, 1.0f}, Case{0, 2.0f}, Case{1, 3.0f}, Case{2, 4.0f}})
    EXPECT_NEAR(MakeWorker(camp, Vec3(0), c.index)->GetIdlePosition().x, c.x, 1e-4f) << "index " << c.index;
}

TEST_F(WorkerTest, AShovedWorkerStillReachesItsTarget) {
  game::FixedWorkerEmployer* camp = MakeCamp(8);
  auto* tree = MakeHarvestable(Vec3(0, 0, 20.0f), {.stacks = 4, .readyAwake = true});
  NPCWorkerController* worker = MakeWorker(camp, Vec3(0, 0, 0));
  ASSERT_TRUE(RunUntil(worker, 2.0, [&] { return worker->CurrentState() == State::GotoHarvest; }));
  StepSeconds(1.5);
  ASSERT_EQ(worker->CurrentState(), State::GotoHarvest);
  const float before = worker->transform()->position().x;
  // The locomotion writes the body's horizontal velocity every step, so an impulse would be undone
  // at once; a shove of the body itself is what a collision with another body does to it.
  eng::Rigidbody* body = worker->Locomotion()->GetRigidbody();
  body->SetPosition(body->position() + Vec3(3.0f, 0, 0));
  Step(1);
  ASSERT_GT(worker->transform()->position().x - before, 2.5f) << "the push must move it off its line";
  ASSERT_TRUE(RunUntil(worker, 12.0, [&] { return worker->CurrentState() == State::Harvest; }));
  EXPECT_EQ(worker->Target(), tree);
}

TEST_F(WorkerTest, HitsWithoutProduceStillSendTheWorkerHome) {
  game::FixedWorkerEmployer* camp = MakeCamp(8);
  MakeHarvestable(Vec3(3, 0, 3), {.stacks = 20, .produce = 0, .readyAwake = true});
  NPCWorkerController* worker = MakeWorker(camp, Vec3(2, 0, -2));
  ASSERT_TRUE(RunUntil(worker, 4.0, [&] { return worker->CurrentState() == State::Harvest; }));
  const double start = eng::Time::time;
  // Four hits a second apart, then the timeout.
  ASSERT_TRUE(RunUntil(worker, 4.0 + NPCWorkerController::kNoProduceTimeout + 1.5,
                       [&] { return worker->CurrentState() == State::GotoDropHarvest; }));
  EXPECT_GE(eng::Time::time - start, NPCWorkerController::kNoProduceTimeout);
  EXPECT_EQ(worker->Target(), nullptr);
  ASSERT_TRUE(RunUntil(worker, 5.0, [&] { return worker->CurrentState() != State::GotoDropHarvest; }));
  EXPECT_EQ(camp->box->CurrentStack, 0);
  EXPECT_EQ(worker->CurrentHarvestCarry(), 0);
}

TEST_F(WorkerTest, AHeldWorkerStandsStill) {
  game::FixedWorkerEmployer* camp = MakeCamp(8);
  MakeHarvestable(Vec3(0, 0, 12.0f), {.stacks = 4, .readyAwake = true});
  NPCWorkerController* worker = MakeWorker(camp, Vec3(0, 0, 0));
  ASSERT_TRUE(RunUntil(worker, 2.0, [&] { return worker->CurrentState() == State::GotoHarvest; }));
  StepSeconds(0.5);
  camp->held = true;
  Step(10);
  const Vec3 at = worker->transform()->position();
  StepSeconds(1.0);
  EXPECT_LT(glm::distance(worker->transform()->position(), at), 0.05f);
  camp->held = false;
  ASSERT_TRUE(RunUntil(worker, 8.0, [&] { return worker->CurrentState() == State::Harvest; }));
}

TEST_F(WorkerTest, AWalkBlockedByAWallGivesUpItsTarget) {
  game::FixedWorkerEmployer* camp = MakeCamp(8);
  auto* tree = MakeHarvestable(Vec3(0, 0, 8.0f), {.stacks = 4, .readyAwake = true});
  eng::GameObject* wall = eng::NewGameObject("Wall");
  wall->transform()->SetPosition(Vec3(0, 1.5f, 6.0f));
  wall->AddComponent<eng::BoxCollider>()->size = Vec3(8, 3, 1);
  NPCWorkerController* worker = MakeWorker(camp, Vec3(0, 0, 0));
  std::vector<std::string> states;
  bool released = false;
  ASSERT_TRUE(RunUntil(worker, 2.0 + NPCWorkerController::kStallTimeout + 4.0, [&] {
    if (worker->CurrentState() == State::Idle && !states.empty()) released = !tree->IsWorkerTarget;
    return released;
  }, &states));
  EXPECT_EQ(states.front(), "GotoHarvest");
  EXPECT_LT(worker->transform()->position().z, 6.0f) << "the wall held it";
}

}  // namespace

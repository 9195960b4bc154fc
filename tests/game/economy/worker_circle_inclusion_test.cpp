// Stranded workers: one out of the land cowers until the circle reaches it, then joins its
// building with a new record of its kind and is presented with its own greeting; one already in
// the land at load (a first circle placed over it, or a circle grown before the app closed) joins
// on the first frame instead of before it is ready. After a restart the stranded object is gone
// (its building spawns the worker from then on).
#include "game/economy/worker_circle_inclusion_highlight_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/fixed_worker_employer.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/outside_worker_taker.h"
#include "game/world/camera_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/npc_controller.h"

namespace {

using eng::Vec3;
using game::WorkerCircleInclusionHighlightController;

// A camp that takes outside workers the way a harvesting building does: it employs the worker.
class Camp : public game::FixedWorkerEmployer, public game::OutsideWorkerTaker {
 public:
  std::vector<game::WorkerRef> joined;
  void ForceAssignOutsideWorker(const game::WorkerRef& record, game::NPCWorkerController* worker) override {
    joined.push_back(record);
    worker->Init(this, record, -1);
  }
};

// Counts the worker's own greeting (the presentation forwards to it).
class GreetingWorker : public game::NPCWorkerController {
 public:
  int greeted = 0;
  void Highlight() override {
    ++greeted;
    NPCWorkerController::Highlight();
  }
};

class StrandedWorker : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    game::DataLoader::Instance().LevelXPData = {{0, 30, 0.0f, 1.0f}, {1, 50, 10.0f, 1.0f}};
  }

  Camp* MakeScene(float diameter) {
    eng::ConstructionScope scope;
    eng::GameObject* rig = eng::NewGameObject("CameraRig");
    auto* cam = eng::NewGameObject("Camera", rig->transform())->AddComponent<eng::Camera>();
    cam->orthographic = true;
    auto* controller = rig->AddComponent<game::CameraController>();
    controller->Camera = cam;
    controller->disableControl = true;
    controller->ignoreBoundaries = true;
    eng::NewGameObject("Highlights")->AddComponent<game::CameraHighlightController>();
    circle = eng::NewGameObject("LandCircle")->AddComponent<game::CircleLandController>();
    circle->Diameter = diameter;
    auto* camp = eng::NewGameObject("Camp")->AddComponent<Camp>();
    camp->row.harvestId = "wood";
    return camp;
  }

  static const std::shared_ptr<const eng::AnimatorController>& Animations() {
    static const std::shared_ptr<const eng::AnimatorController> controller = [] {
      auto c = std::make_shared<eng::AnimatorController>("Worker");
      c->AddBool("Run");
      c->AddBool("Scared");
      c->AddState("Idle");
      return c;
    }();
    return controller;
  }

  WorkerCircleInclusionHighlightController* MakeStranded(Camp* camp, const Vec3& at, uint32_t id) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject(game::CircleInclusionHighlightController::NameFor(id));
    go->transform()->SetPosition(at);
    go->AddComponent<game::UniqueID>()->SetSpecificID(id);
    go->AddComponent<eng::Animator>()->controller = Animations();
    go->AddComponent<game::NPCController>()->Animator = go->GetComponent<eng::Animator>();
    worker = go->AddComponent<GreetingWorker>();
    auto* stranded = go->AddComponent<WorkerCircleInclusionHighlightController>();
    stranded->WorkerId = "lumberjack";
    stranded->AssignToBuilding = camp;
    stranded->DestroyGObjectIfIncluded = true;
    stranded->PunchScaleOnHighlight = false;
    return stranded;
  }

  bool Scared() const { return worker->Locomotion()->Animator->GetBool("Scared"); }

  game::CircleLandController* circle = nullptr;
  GreetingWorker* worker = nullptr;
};

TEST_F(StrandedWorker, ItCowersUntilTheCircleReachesItThenJoinsItsBuildingAndIsPresented) {
  Camp* camp = MakeScene(10.0f);
  eng::Ref<WorkerCircleInclusionHighlightController> stranded = MakeStranded(camp, Vec3(9.0f, 0.0f, 0.0f), 41);
  StepSeconds(2.0);
  EXPECT_TRUE(Scared());
  EXPECT_TRUE(camp->joined.empty());
  EXPECT_EQ(worker->Employer(), nullptr);

  circle->Diameter = 20.0f;
  StepSeconds(5.0);
  ASSERT_EQ(camp->joined.size(), 1u);
  EXPECT_EQ(camp->joined[0]->id, "lumberjack");
  EXPECT_EQ(worker->Employer(), camp);
  EXPECT_EQ(worker->GetWorkerInstance(), camp->joined[0]);
  EXPECT_FALSE(Scared());
  EXPECT_EQ(worker->greeted, 1) << "the camera's presentation plays the worker's greeting";
  circle->Diameter = 24.0f;
  StepSeconds(3.0);
  EXPECT_EQ(camp->joined.size(), 1u) << "joins once";

  ASSERT_TRUE(Db().ForceWriteSave());
  eng::Runtime::Get().Reset();
  Restart();
  camp = MakeScene(20.0f);
  eng::Ref<eng::GameObject> again = MakeStranded(camp, Vec3(9.0f, 0.0f, 0.0f), 41)->gameObject();
  Step();
  EXPECT_FALSE(again) << "its building spawns it from now on";
  EXPECT_TRUE(camp->joined.empty());
}

TEST_F(StrandedWorker, OneAlreadyInTheLandAtLoadJoinsOnTheFirstFrame) {
  eng::LogCapture log;
  Camp* camp = MakeScene(30.0f);
  MakeStranded(camp, Vec3(3.0f, 0.0f, 0.0f), 42);
  EXPECT_TRUE(camp->joined.empty()) << "not before its first frame";
  Step();
  ASSERT_EQ(camp->joined.size(), 1u);
  EXPECT_EQ(worker->Employer(), camp);
  EXPECT_FALSE(Scared());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace

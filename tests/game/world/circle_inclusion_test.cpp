// Inclusion objects: the camera presents one once, when the land circle first reaches it (at
// once when it is inside from the start), the save remembers it so a later visit neither presents
// it nor keeps it, and without a land circle it removes itself. The data check refuses two of one
// name (their saved keys would be one) and one without a UniqueID; the id check names both
// objects of a clash.
#include "game/world/circle_inclusion_highlight_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/world/camera_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/inclusion_check.h"
#include "game/world/tutorial_object_indicator_controller.h"
#include "game/world/unique_id_check.h"

namespace {

using eng::Vec3;
using game::CircleInclusionHighlightController;

class Probe : public CircleInclusionHighlightController {
 public:
  int presented = 0;
  void HighLightStart() override { ++presented; }
};

class Inclusion : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    game::DataLoader::Instance().LevelXPData = {{0, 30, 0.0f, 1.0f}, {1, 50, 10.0f, 1.0f}};
  }

  // The camera rig, the presentations and (unless `withCircle` is false) a land circle `diameter` wide.
  static game::CircleLandController* MakeScene(float diameter, bool withCircle = true) {
    eng::ConstructionScope scope;
    eng::GameObject* rig = eng::NewGameObject("CameraRig");
    auto* cam = eng::NewGameObject("Camera", rig->transform())->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 11.0f;
    auto* controller = rig->AddComponent<game::CameraController>();
    controller->Camera = cam;
    controller->disableControl = true;
    controller->ignoreBoundaries = true;
    eng::NewGameObject("Highlights")->AddComponent<game::CameraHighlightController>();
    if (!withCircle) return nullptr;
    auto* circle = eng::NewGameObject("LandCircle")->AddComponent<game::CircleLandController>();
    circle->Diameter = diameter;
    return circle;
  }

  static Probe* MakeProbe(const Vec3& at, uint32_t id, bool destroyObject) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject(CircleInclusionHighlightController::NameFor(id));
    go->transform()->SetPosition(at);
    go->AddComponent<game::UniqueID>()->SetSpecificID(id);
    auto* probe = go->AddComponent<Probe>();
    probe->DestroyGObjectIfIncluded = destroyObject;
    probe->PunchScaleOnHighlight = false;
    probe->ZoomDuration = 0.2f;
    return probe;
  }

  static bool Saved(uint32_t id) {
    return Db().GetData(std::string("included_Inclusion_") + std::to_string(id) + " (UniqueID)", false);
  }
};

TEST_F(Inclusion, TheCircleReachingAnObjectPresentsItOnceAndALaterVisitForgetsIt) {
  game::CircleLandController* circle = MakeScene(10.0f);
  Probe* near = MakeProbe(Vec3(2.0f, 0.0f, 1.0f), 31, true);
  Probe* far = MakeProbe(Vec3(0.0f, 0.0f, -8.0f), 32, true);
  StepSeconds(4.0);
  EXPECT_EQ(near->presented, 1) << "inside from the start: presented at once";
  EXPECT_EQ(far->presented, 0);
  EXPECT_TRUE(Saved(31));
  EXPECT_FALSE(Saved(32));

  // The edge passes it while the circle eases out to its new size.
  circle->Diameter = 20.0f;
  StepSeconds(4.0);
  EXPECT_EQ(far->presented, 1);
  EXPECT_TRUE(Saved(32));
  EXPECT_TRUE(far->IsIncluded());
  circle->Diameter = 26.0f;
  StepSeconds(4.0);
  EXPECT_EQ(far->presented, 1) << "once";
  EXPECT_EQ(near->presented, 1);

  ASSERT_TRUE(Db().ForceWriteSave());
  eng::Runtime::Get().Reset();
  Restart();
  MakeScene(10.0f);
  eng::Ref<Probe> again = MakeProbe(Vec3(0.0f, 0.0f, -8.0f), 32, true);
  EXPECT_TRUE(again->wasInclude);
  Step();
  EXPECT_FALSE(again) << "reached on an earlier visit: gone with its object";
}

TEST_F(Inclusion, TheGuidingLineLeadsToAnObjectTheCircleHasJustReached) {
  eng::LogCapture log;  // no line template in this bare scene: the pointer says so and points on
  game::CircleLandController* circle = MakeScene(10.0f);
  auto* pointer = eng::NewGameObject("TutorialPointer")->AddComponent<game::TutorialObjectIndicatorController>();
  Probe* far = MakeProbe(Vec3(0.0f, 0.0f, -8.0f), 34, false);
  StepSeconds(1.0);
  EXPECT_EQ(pointer->GetLookAtObject(), nullptr);
  circle->Diameter = 20.0f;
  StepSeconds(4.0);
  EXPECT_EQ(pointer->GetLookAtObject(), far->gameObject());
}

TEST_F(Inclusion, WithoutALandCircleTheComponentGoesAndTheObjectStays) {
  MakeScene(0.0f, false);
  Probe* probe = MakeProbe(Vec3(1.0f, 0.0f, 0.0f), 33, false);
  eng::Ref<eng::GameObject> object = probe->gameObject();
  eng::Ref<Probe> ref = probe;
  StepSeconds(3.0);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(object);
  EXPECT_FALSE(Saved(33));
}

TEST_F(Inclusion, TheChecksRefuseOneNameTwiceAMissingIdAndNameBothObjectsOfAClash) {
  eng::ConstructionScope scope;
  eng::GameObject* island = eng::NewGameObject("Island");
  auto place = [&](const char* group, const std::string& name, uint32_t id) {
    eng::GameObject* parent = eng::NewGameObject(group, island->transform());
    eng::GameObject* go = eng::NewGameObject(name, parent->transform());
    if (id) go->AddComponent<game::UniqueID>()->SetSpecificID(id);
    go->AddComponent<CircleInclusionHighlightController>();
    return go;
  };
  eng::GameObject* a = place("Camp", "Inclusion_7", 7);
  eng::GameObject* b = place("Paddock", "Inclusion_7", 8);  // copied and given a new id, not a new name
  place("Meadow", "Inclusion_9", 0);
  eng::GameObject* c = place("Shore", "Inclusion_10", 7);

  game::DataCheckReport inclusions;
  std::vector<const CircleInclusionHighlightController*> all;
  for (const auto* inclusion : eng::FindObjectsOfType<CircleInclusionHighlightController>(true)) all.push_back(inclusion);
  game::CheckInclusionScene(inclusions, "Test", all, game::DataLoader::Instance());
  ASSERT_EQ(inclusions.problems.size(), 2u);
  EXPECT_NE(inclusions.problems[0].find("Island/Paddock/Inclusion_7 and Island/Camp/Inclusion_7"), std::string::npos)
      << inclusions.problems[0];
  EXPECT_NE(inclusions.problems[1].find("Island/Meadow/Inclusion_9: needs a UniqueID"), std::string::npos)
      << inclusions.problems[1];

  game::DataCheckReport ids;
  game::CheckUniqueIDs(ids, "Test",
                       {a->GetComponent<game::UniqueID>(), b->GetComponent<game::UniqueID>(),
                        c->GetComponent<game::UniqueID>()});
  ASSERT_EQ(ids.problems.size(), 1u);
  EXPECT_NE(ids.problems[0].find("Island/Shore/Inclusion_10 and Island/Camp/Inclusion_7 share the UniqueID 7"),
            std::string::npos)
      << ids.problems[0];
  island->SetActive(false);
}

}  // namespace

// The guiding line: it points at the path's first target that is there, moves on as targets
// disappear and goes once the path is walked; a temporary target comes first, wherever it is, and
// one that is switched off is dropped without skipping the path; the line lies flat at its height
// and hides outside the land and during a camera presentation.
#include "game/world/tutorial_object_indicator_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "game/presentation/scene_links.h"
#include "game/world/arrow_direction_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_spawner_controller.h"

namespace {

using eng::Vec3;

class FakePresentation : public eng::Component, public game::HighlightLink {
 public:
  bool animating = false;
  bool IsAnimating() const override { return animating; }
  void AddBlocker(const void*) override {}
  void RemoveBlocker(const void*) override {}
};

class TutorialPointer : public testing_support::SaveTest {
 protected:
  // The shipped configuration (its arrow template) and an avatar standing at the origin.
  void SetUp() override {
    SaveTest::SetUp();
    eng::ConstructionScope scope;
    content::AddSceneAssets();
    eng::NewGameObject("PlayerSpawner")->AddComponent<game::PlayerSpawnerController>();
  }

  static eng::GameObject* Target(const char* name, const Vec3& at, bool active = true) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->transform()->SetPosition(at);
    go->SetActive(active);
    return go;
  }

  // The pointer over `path`, woken and through its first frame.
  static game::TutorialObjectIndicatorController* Pointer(const std::vector<eng::GameObject*>& path) {
    game::TutorialObjectIndicatorController* pointer;
    {
      eng::ConstructionScope scope;
      pointer = eng::NewGameObject("TutorialPointer")->AddComponent<game::TutorialObjectIndicatorController>();
      for (eng::GameObject* go : path) pointer->LookAtObjects.emplace_back(go);
    }
    Step();
    return pointer;
  }

  static game::ArrowDirectionController* Arrow() {
    return eng::FirstLive<game::ArrowDirectionController>(eng::Liveness::Awake);
  }
  static bool LineShown() { return Arrow() && Arrow()->gameObject()->activeInHierarchy(); }
  static Vec3 LineEnd() {
    const eng::LineRenderer* line = Arrow()->LineRenderer.Get();
    return line->GetPosition(line->positionCount() - 1);
  }
};

TEST_F(TutorialPointer, StartsAtTheFirstTargetThereAndLiesFlatAtItsHeight) {
  eng::GameObject* gone = Target("Gone", Vec3(1, 0, 1), false);
  eng::GameObject* off = Target("Off", Vec3(2, 0, 2), false);
  eng::GameObject* tree = Target("Tree", Vec3(6, 3, 8));
  game::PlayerController* avatar = game::PlayerController::Instance();
  ASSERT_NE(avatar, nullptr);
  avatar->transform()->SetPosition(Vec3(0, 1.5f, 0));
  game::TutorialObjectIndicatorController* pointer = Pointer({gone, off, tree});
  EXPECT_EQ(pointer->index, 2);
  EXPECT_EQ(pointer->GetLookAtObject(), tree);
  ASSERT_TRUE(LineShown());
  const eng::LineRenderer* line = Arrow()->LineRenderer.Get();
  ASSERT_EQ(line->positionCount(), 10);
  const Vec3 start = line->GetPosition(0);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Vec3 p = line->GetPosition(i);
    EXPECT_FLOAT_EQ(p.y, 0.25f) << "flat at its height, whatever the heights of its ends";
    EXPECT_NEAR(p.x, start.x + (6.0f - start.x) * static_cast<float>(i) / 9.0f, 1e-4f);
    EXPECT_NEAR(p.z, start.z + (8.0f - start.z) * static_cast<float>(i) / 9.0f, 1e-4f);
  }
  EXPECT_NEAR(start.x, avatar->transform()->position().x, 1e-4f);
  EXPECT_NEAR(start.z, avatar->transform()->position().z, 1e-4f);
}

TEST_F(TutorialPointer, MovesOnAsTargetsDisappearAndGoesOnceThePathIsWalked) {
  eng::GameObject* tree = Target("Tree", Vec3(5, 0, 0));
  eng::GameObject* box = Target("Box", Vec3(0, 0, 5));
  eng::GameObject* hall = Target("Hall", Vec3(-5, 0, 0));
  game::TutorialObjectIndicatorController* pointer = Pointer({tree, box, hall});
  std::vector<eng::GameObject*> announced;
  pointer->onLookObjectChange.Add(pointer, [&](eng::GameObject* next) { announced.push_back(next); });
  EXPECT_NEAR(LineEnd().x, 5.0f, 1e-4f);

  eng::Destroy(tree);  // harvested for good
  Step(3);              // gone at the first frame's end, missed in the second, the line moved in the third
  EXPECT_EQ(pointer->GetLookAtObject(), box);
  EXPECT_NEAR(LineEnd().z, 5.0f, 1e-4f);
  box->SetActive(false);  // switched off by its own logic
  Step();
  EXPECT_EQ(pointer->GetLookAtObject(), hall);
  EXPECT_TRUE(LineShown());
  box->SetActive(true);  // the path never walks back
  Step();
  EXPECT_EQ(pointer->GetLookAtObject(), hall);
  EXPECT_EQ(announced, (std::vector<eng::GameObject*>{box, hall}));

  eng::Destroy(hall);
  Step(2);
  EXPECT_EQ(pointer->GetLookAtObject(), nullptr);
  EXPECT_EQ(Arrow(), nullptr) << "the line goes with the last target";
  pointer->SetLookAtObject(box);  // a later temporary target makes a new one
  Step();
  EXPECT_TRUE(LineShown());
  EXPECT_NEAR(LineEnd().z, 5.0f, 1e-4f);
}

TEST_F(TutorialPointer, ATemporaryTargetComesFirstAndOneSwitchedOffSkipsNothing) {
  eng::GameObject* tree = Target("Tree", Vec3(5, 0, 0));
  eng::GameObject* box = Target("Box", Vec3(0, 0, 5));
  eng::GameObject* chest = Target("Chest", Vec3(-5, 0, -5));
  eng::GameObject* other = Target("Other", Vec3(3, 0, 3));
  game::TutorialObjectIndicatorController* pointer = Pointer({tree, box});
  pointer->SetLookAtObject(chest);
  Step();
  EXPECT_EQ(pointer->GetLookAtObject(), chest);
  EXPECT_NEAR(LineEnd().x, -5.0f, 1e-4f);
  pointer->ClearLookAtObject(other);  // not the temporary target: stays
  EXPECT_EQ(pointer->GetLookAtObject(), chest);
  pointer->ClearLookAtObject(chest);
  Step();
  EXPECT_EQ(pointer->GetLookAtObject(), tree);

  // Switched off while pointed at, and handed in switched off: dropped, the path untouched.
  pointer->SetLookAtObject(chest);
  Step();
  chest->SetActive(false);
  Step();
  EXPECT_EQ(pointer->GetLookAtObject(), tree);
  EXPECT_EQ(pointer->index, 0);
  pointer->SetLookAtObject(chest);
  pointer->ShowArrowToObject();
  Step(2);
  EXPECT_EQ(pointer->GetLookAtObject(), tree);
  EXPECT_EQ(pointer->index, 0);
  EXPECT_TRUE(LineShown());
}

TEST_F(TutorialPointer, HidesOutsideTheLandAndDuringAPresentationButNotForATemporaryTarget) {
  game::CircleLandController* circle;
  {
    eng::ConstructionScope scope;
    circle = eng::NewGameObject("LandCircle")->AddComponent<game::CircleLandController>();
    circle->Diameter = 20.0f;
  }
  auto* presentation = eng::NewGameObject("Presentation")->AddComponent<FakePresentation>();
  game::SceneLinks::SetHighlight(presentation, presentation);
  eng::GameObject* far = Target("FarTree", Vec3(30, 0, 0));
  eng::GameObject* chest = Target("Chest", Vec3(0, 0, 40));
  game::TutorialObjectIndicatorController* pointer = Pointer({far});
  Step();
  EXPECT_FALSE(LineShown()) << "a path target outside the land";
  pointer->SetLookAtObject(chest);
  Step();
  EXPECT_TRUE(LineShown()) << "a temporary target is shown wherever it is";
  presentation->animating = true;
  Step();
  EXPECT_FALSE(LineShown());
  presentation->animating = false;
  Step();
  EXPECT_TRUE(LineShown());
  pointer->ClearLookAtObject(chest);
  Step();
  EXPECT_FALSE(LineShown());
  circle->IncreaseDiameter(50.0f, false);
  StepSeconds(4.0);  // the edge sweeps out to the tree
  EXPECT_TRUE(LineShown()) << "once the land grows over it";
  EXPECT_EQ(pointer->GetLookAtObject(), far);
  game::SceneLinks::SetHighlight(presentation, nullptr);
}

TEST_F(TutorialPointer, AnEmptyOrFinishedPathMakesNoLine) {
  eng::GameObject* done = Target("Done", Vec3(5, 0, 0), false);
  game::TutorialObjectIndicatorController* pointer = Pointer({done});
  Step(3);
  EXPECT_EQ(Arrow(), nullptr);
  EXPECT_EQ(pointer->GetLookAtObject(), nullptr);
}

}  // namespace

// Selection through real touches on a rig looking straight down: taps select the nearest
// selectable that accepts, deselect over empty ground and over the HUD, a one-shot selectable is
// let go in the same tap; a drag carries a draggable object under the finger and gives the view
// its own control flag back, also when the object is destroyed mid-drag; tutorial hands count
// the taps on their object.
#include "game/economy/input_selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/economy/input_selectable.h"
#include "game/economy/selection_check.h"
#include "game/presentation/finger.h"
#include "game/presentation/finger_selectable.h"
#include "game/world/camera_controller.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;
using eng::Vec3;
using game::InputSelectable;
using game::InputSelection;

using Log = std::vector<std::string>;

class Selection : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
    game::FingerSelectable::tapCounts.clear();
    eng::GameObject* rig = eng::NewGameObject("CameraRig");
    eng::GameObject* camGo = eng::NewGameObject("Camera", rig->transform());
    cam = camGo->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 10.0f;
    camGo->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    camGo->transform()->localPosition = Vec3(0.0f, 20.0f, 0.0f);
    controller = rig->AddComponent<game::CameraController>();
    controller->Camera = cam;
    controller->ignoreBoundaries = true;
    selection = eng::NewGameObject("InputSelection")->AddComponent<InputSelection>();
    selection->onSelect.Add([this](InputSelectable* s) { Note("select", s); });
    selection->onDeSelect.Add([this](InputSelectable* s) { Note("deselect", s); });
    selection->onDragStart.Add([this](InputSelectable* s) { Note("dragstart", s); });
    selection->onDragEnd.Add([this](InputSelectable* s) { Note("dragend", s); });
    // A HUD button in the top-left corner.
    eng::CreateEventSystem();
    eng::Canvas* canvas = eng::CreateCanvas("Canvas");
    eng::UiImage* button = eng::CreateImage(canvas->transform(), "Button", eng::Color::White());
    eng::RectTransform* rect = eng::RectOf(button->gameObject());
    rect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
    rect->SetPivot(Vec2(0.0f, 1.0f));
    rect->SetSizeDelta(Vec2(200.0f, 200.0f));
    Step();
  }
  void TearDown() override {
    game::FingerSelectable::tapCounts.clear();
    eng::Input::Reset();
    SaveTest::TearDown();
  }

  void Note(const char* what, InputSelectable* s) {
    log.push_back(std::string(what) + " " + (s ? s->gameObject()->name : "null"));
  }

  // A one-unit crate standing on the ground at (x, z), `height` tall.
  static InputSelectable* Crate(const char* name, float x, float z, float height = 1.0f) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->layer = eng::LayerMask::NameToLayer("Selectable");
    go->transform()->SetPosition(Vec3(x, height * 0.5f, z));
    go->AddComponent<eng::BoxCollider>()->size = Vec3(1.0f, height, 1.0f);
    return go->AddComponent<InputSelectable>();
  }

  Vec2 ScreenOf(const Vec3& world) const { return Vec2(cam->WorldToScreenPoint(world)); }
  static void Touch(TouchPhase phase, Vec2 at) {
    eng::Input::QueueTouch(0, phase, at);
    Step();
  }
  void TapAt(Vec2 at) {
    Touch(TouchPhase::Began, at);
    Touch(TouchPhase::Ended, at);
  }
  void TapOn(const Vec3& world) { TapAt(ScreenOf(world)); }
  // Down on `from`, past the drag threshold, then to `to`; the finger stays down.
  void DragFromTo(const Vec3& from, const Vec3& to) {
    Touch(TouchPhase::Began, ScreenOf(from));
    Touch(TouchPhase::Moved, ScreenOf(from + Vec3(0.3f, 0.0f, 0.0f)));
    Touch(TouchPhase::Moved, ScreenOf(to));
  }
  void Release(const Vec3& at) {
    Touch(TouchPhase::Ended, ScreenOf(at));
    Step(2);  // the view reports the drag's end the frame after the release
  }
  Log Take() { return std::exchange(log, {}); }

  eng::Camera* cam = nullptr;
  game::CameraController* controller = nullptr;
  InputSelection* selection = nullptr;
  Log log;
};

const Vec2 kOnButton(60.0f, 1880.0f);

TEST_F(Selection, TapsSelectDeselectAndReselect) {
  InputSelectable* crate = Crate("Crate", 0.0f, 0.0f);
  InputSelectable* barrel = Crate("Barrel", 4.0f, 0.0f);
  int crateSelects = 0, crateDeselects = 0;
  crate->onSelect.Add([&] { ++crateSelects; });
  crate->onDeSelect.Add([&] { ++crateDeselects; });
  Step();
  struct Row {
    const char* name;
    std::function<void()> tap;
    Log expected;
    InputSelectable* selected;
  };
  const Row rows[] = {
      {"a tap on the crate selects it", [&] { TapOn(Vec3(0.0f, 1.0f, 0.0f)); }, {"select Crate"}, crate},
      {"again: selected again, no deselection", [&] { TapOn(Vec3(0.2f, 1.0f, 0.1f)); }, {"select Crate"}, crate},
      {"another object: the first is let go first", [&] { TapOn(Vec3(4.0f, 1.0f, 0.0f)); },
       {"deselect Crate", "select Barrel"}, barrel},
      {"back to the crate", [&] { TapOn(Vec3(0.0f, 1.0f, 0.0f)); }, {"deselect Barrel", "select Crate"}, crate},
      {"empty ground deselects", [&] { TapOn(Vec3(-5.0f, 0.0f, 3.0f)); }, {"deselect Crate"}, nullptr},
      {"the crate once more", [&] { TapOn(Vec3(0.0f, 1.0f, 0.0f)); }, {"select Crate"}, crate},
      {"the view reports no tap that began on the HUD", [&] { TapAt(kOnButton); }, {}, crate},
      {"a selection asked for over the HUD finds nothing under it and deselects",
       [&] {
         Touch(TouchPhase::Began, kOnButton);
         selection->TrySelect();
         Touch(TouchPhase::Ended, kOnButton);
       },
       {"deselect Crate"}, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.tap();
    EXPECT_EQ(Take(), row.expected);
    EXPECT_EQ(selection->CurrentSelection.Get(), row.selected);
    if (row.selected) {
      EXPECT_TRUE(selection->IsSelected(row.selected->gameObject()));
    }
  }
  EXPECT_EQ(crateSelects, 4);
  EXPECT_EQ(crateDeselects, 3);

  selection->DisableSelection = true;
  TapOn(Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(Take().empty()) << "selection switched off";
}

TEST_F(Selection, TheNearestSelectableThatAcceptsIsChosen) {
  // A tall post in front of (above) a crate, as the camera looks down.
  InputSelectable* crate = Crate("Crate", 0.0f, 0.0f);
  InputSelectable* post = Crate("Post", 0.0f, 0.0f, 3.0f);
  post->transform()->SetPosition(Vec3(0.0f, 3.0f, 0.0f));  // floats from 1.5 to 4.5 over the crate
  InputSelectable* other = Crate("Other", 4.0f, 0.0f);
  Step();
  const Vec3 stack(0.0f, 1.0f, 0.0f);

  TapOn(stack);
  EXPECT_EQ(Take(), (Log{"select Post"})) << "hits come nearest first";

  post->SetSelect(false);
  TapOn(stack);
  EXPECT_EQ(Take(), (Log{"deselect Post", "select Crate"})) << "a switched-off selectable is not hit";
  EXPECT_FALSE(post->Collider->enabled());

  post->SetSelect(true);
  post->canSelect = false;  // hit, but refuses
  TapOn(stack);
  EXPECT_EQ(Take(), (Log{"select Crate"})) << "the next one that accepts";

  crate->canSelect = false;
  TapOn(Vec3(4.0f, 1.0f, 0.0f));
  Take();
  TapOn(stack);
  EXPECT_TRUE(Take().empty()) << "only refusing selectables under the finger: the selection stays";
  EXPECT_EQ(selection->CurrentSelection.Get(), other);
}

TEST_F(Selection, AOneShotSelectableIsLetGoInTheSameTap) {
  InputSelectable* bell = Crate("Bell", 0.0f, 0.0f);
  bell->IsOneShot = true;
  Log own;
  bell->onSelect.Add([&] { own.push_back("select"); });
  bell->onDeSelect.Add([&] { own.push_back("deselect"); });
  Step();
  TapOn(Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(own, (Log{"select", "deselect"}));
  // The manager lets it go inside its Select, before it announces the selection.
  EXPECT_EQ(Take(), (Log{"deselect Bell", "select Bell"}));
  EXPECT_EQ(selection->CurrentSelection.Get(), nullptr);
}

TEST_F(Selection, ADragCarriesTheObjectUnderTheFingerAndGivesTheViewItsFlagBack) {
  for (const bool viewHeldStill : {false, true}) {
    SCOPED_TRACE(viewHeldStill ? "the view's control was off (the base world)" : "the view could pan");
    SetUp();  // a fresh scene per row
    controller->disableControl = viewHeldStill;
    InputSelectable* crate = Crate("Crate", 0.0f, 0.0f);
    crate->OnDragSFX = "drag";
    int ownStarts = 0, ownEnds = 0;
    crate->onDragStart.Add([&] { ++ownStarts; });
    crate->onDragEnd.Add([&] { ++ownEnds; });
    Step();
    TapOn(Vec3(0.0f, 1.0f, 0.0f));
    Take();
    const Vec3 rigAt = controller->transform()->position();

    DragFromTo(Vec3(0.0f, 1.0f, 0.0f), Vec3(3.0f, 0.0f, -2.0f));
    EXPECT_EQ(Take(), (Log{"deselect Crate", "dragstart Crate"})) << "a drag clears the selection";
    EXPECT_EQ(selection->CurrentDrag.Get(), crate);
    EXPECT_TRUE(controller->disableControl) << "the view holds still while the crate is dragged";
    Step();
    // Straight down: one unit short of the ground along the view ray is one unit above it.
    const Vec3 at = crate->transform()->position();
    EXPECT_NEAR(at.x, 3.0f, 0.05f);
    EXPECT_NEAR(at.z, -2.0f, 0.05f);
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);
    EXPECT_EQ(controller->transform()->position(), rigAt) << "the view did not pan";

    Release(Vec3(3.0f, 0.0f, -2.0f));
    EXPECT_EQ(Take(), (Log{"dragend Crate"}));
    EXPECT_EQ(ownStarts, 1);
    EXPECT_EQ(ownEnds, 1);
    EXPECT_EQ(selection->CurrentDrag.Get(), nullptr);
    EXPECT_EQ(controller->disableControl, viewHeldStill);
  }
}

TEST_F(Selection, ADragOverAnObjectThatCannotBeDraggedDragsNothingButClearsTheSelection) {
  Crate("Crate", 0.0f, 0.0f);
  InputSelectable* rock = Crate("Rock", 4.0f, 0.0f);
  rock->CanDrag = false;
  Step();
  TapOn(Vec3(0.0f, 1.0f, 0.0f));
  Take();
  DragFromTo(Vec3(4.0f, 1.0f, 0.0f), Vec3(6.0f, 0.0f, 0.0f));
  Step(3);
  EXPECT_EQ(Take(), (Log{"deselect Crate"}));
  EXPECT_EQ(selection->CurrentDrag.Get(), nullptr);
  EXPECT_NEAR(rock->transform()->position().x, 4.0f, 1e-4f);
  EXPECT_FALSE(controller->disableControl);
  Release(Vec3(6.0f, 0.0f, 0.0f));
  EXPECT_TRUE(Take().empty());
}

TEST_F(Selection, AnObjectDestroyedMidDragEndsTheDragOnceAndRestoresTheView) {
  struct Row {
    const char* name;
    bool viewHeldStill;
    void (*destroy)(eng::GameObject*);
  };
  const Row rows[] = {
      {"destroyed, view could pan", false, [](eng::GameObject* go) { eng::Destroy(go); }},
      {"destroyed, view held still", true, [](eng::GameObject* go) { eng::Destroy(go); }},
      {"torn down at once", false, [](eng::GameObject* go) { eng::DestroyImmediate(go); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();  // a fresh scene per row
    controller->disableControl = row.viewHeldStill;
    InputSelectable* crate = Crate("Crate", 0.0f, 0.0f);
    Step();
    DragFromTo(Vec3(0.0f, 1.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(Take(), (Log{"dragstart Crate"}));
    row.destroy(crate->gameObject());
    Step();
    EXPECT_EQ(Take(), (Log{"dragend null"}));
    EXPECT_EQ(controller->disableControl, row.viewHeldStill);
    EXPECT_EQ(selection->CurrentDrag.Get(), nullptr);
    Touch(TouchPhase::Moved, ScreenOf(Vec3(3.0f, 0.0f, 0.0f)));
    Step(10);
    Release(Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Take().empty()) << "the end is told once, not again at the release";
    EXPECT_EQ(controller->disableControl, row.viewHeldStill);
  }
}

TEST_F(Selection, TutorialHandsCountTheTapsOnTheirObject) {
  InputSelectable* tree = nullptr;
  {
    eng::ConstructionScope scope;
    tree = Crate("Tree", 0.0f, 0.0f);
    auto* counter = tree->gameObject()->AddComponent<game::FingerSelectable>();
    counter->fingerEventId = "tap_tree";
    counter->count = 2;
    eng::GameObject* hand = eng::NewGameObject("Hand");
    hand->AddComponent<game::Finger>()->EventCompletionId = "tap_tree";
  }
  Step();
  ASSERT_TRUE(game::Finger::IsFingerActive("tap_tree"));
  TapOn(Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_FALSE(game::Finger::IsCompleted("tap_tree"));
  TapOn(Vec3(-5.0f, 0.0f, 0.0f));  // a miss does not count
  TapOn(Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_TRUE(game::Finger::IsCompleted("tap_tree"));
}

TEST(SelectionCheck, NamesSelectablesWithoutATriggerOfTheirOwnOnTheSelectableLayer) {
  eng::Runtime::Get().Reset();
  struct Row {
    const char* name;
    void (*build)(eng::GameObject*);
    const char* problem;  // part of the one expected problem; null: sound
  };
  const Row rows[] = {
      {"a trigger of its own", [](eng::GameObject*) {}, nullptr},
      {"no collider", [](eng::GameObject* go) { eng::DestroyImmediate(go->GetComponent<eng::BoxCollider>()); },
       "no selection collider"},
      {"solid", [](eng::GameObject* go) { go->GetComponent<eng::BoxCollider>()->isTrigger = false; }, "solid"},
      {"another layer", [](eng::GameObject* go) { go->layer = 0; }, "layer"},
      {"beside the object's own trigger", [](eng::GameObject* go) { go->AddComponent<eng::SphereCollider>(); },
       "another collider"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::ConstructionScope scope;
    eng::GameObject* root = eng::NewGameObject("Building");
    eng::GameObject* go = eng::NewGameObject("Selection", root->transform());
    go->layer = eng::LayerMask::NameToLayer("Selectable");
    go->AddComponent<eng::BoxCollider>()->isTrigger = true;
    go->AddComponent<InputSelectable>();
    row.build(go);
    game::DataCheckReport report;
    game::CheckSelectionColliders(report, "Game_Base", *root);
    if (!row.problem) {
      EXPECT_TRUE(report.ok());
    } else {
      ASSERT_EQ(report.problems.size(), 1u);
      EXPECT_NE(report.problems[0].find("Game_Base: the selectable \"Selection\""), std::string::npos);
      EXPECT_NE(report.problems[0].find(row.problem), std::string::npos) << report.problems[0];
    }
    root->SetActive(false);
  }
  eng::Runtime::Get().Reset();
}

}  // namespace

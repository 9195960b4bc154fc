// The global input switch and the on-screen test, with and without a camera rig.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "presentation_fixture.h"

namespace {

using presentation_test::PresentationTest;

// Stands in for the base world's camera controller.
class FakeRig : public eng::Component, public game::CameraRigLink {
 public:
  eng::Camera* camera = nullptr;
  bool inputsDisabled = false;
  eng::Camera* RigCamera() const override { return camera; }
  void SetDisableInputs(bool disabled) override { inputsDisabled = disabled; }
  // The same object is passed twice, once as the component and once as the link it implements. The
  // camera field is still null if Awake runs while the component is being added, since AddRig
  // fills it in afterwards.
  void Awake() override { game::SceneLinks::SetCameraRig(this, this); }
};

// Stands in for the camera presentations.
class FakeHighlight : public eng::Component, public game::HighlightLink {
 public:
  bool animating = false;
  // Duplicates are kept, so a blocker added twice would show in the size check of the focus test.
  std::vector<const void*> blockers;
  // A held blocker counts as animating too, so code that adds one and then waits for quiet would
  // be waiting for itself.
  bool IsAnimating() const override { return animating || !blockers.empty(); }
  void AddBlocker(const void* b) override { blockers.push_back(b); }
  // Erases every entry equal to the pointer and does nothing when there is none.
  void RemoveBlocker(const void* b) override { std::erase(blockers, b); }
  void Awake() override { game::SceneLinks::SetHighlight(this, this); }
};

// Gives each test a canvas with one button that counts its clicks, and an event system, but no
// rig: tests that want one call AddRig, so both situations can be covered.
class UtilsTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    eng::CreateCanvas("Canvas");
    events = eng::CreateEventSystem();
    button = eng::CreateButton(eng::FindGameObject("Canvas")->transform(), "Play", "Play");
    button->onClick.Add([this] { ++clicks; });
  }
  // Press and release are queued in separate frames at the button's centre, so the UI sees a whole
  // tap.
  void Tap() {
    const eng::Vec2 p = eng::RectOf(button->gameObject())->screenRect().center();
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
    Step();
  }
  FakeRig* AddRig() {
    eng::GameObject* go = eng::NewGameObject("Rig");
    auto* cam = go->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    // The rig's camera stands 100 units aside, far beyond the few units either camera can see, so
    // a point in front of one is out of view for the other.
    go->transform()->SetPosition(eng::Vec3(100.0f, 0.0f, 0.0f));
    auto* rig = go->AddComponent<FakeRig>();
    rig->camera = cam;
    return rig;
  }

  eng::EventSystem* events = nullptr;
  eng::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(UtilsTest, InputSwitchTurnsUiAndCameraInputOffAndOn) {
  FakeRig* rig = AddRig();
  game::Utils::SetInputState(false);
  EXPECT_FALSE(events->enabled());
  EXPECT_TRUE(rig->inputsDisabled);
  // The tap is sent while the event system is off and must be lost, not delivered later: the count
  // after switching on is 1, not 2.
  Tap();
  EXPECT_EQ(clicks, 0);

  game::Utils::SetInputState(false);  // not counted: one "on" undoes any number of "off"
  game::Utils::SetInputState(true);
  EXPECT_TRUE(events->enabled());
  EXPECT_FALSE(rig->inputsDisabled);
  Tap();
  EXPECT_EQ(clicks, 1);
}

// With no rig registered the switch must still work for the UI and must not depend on a camera
// link being there.
TEST_F(UtilsTest, InputSwitchWithoutRigReachesOnlyTheUi) {
  game::Utils::SetInputState(false);
  Tap();
  EXPECT_EQ(clicks, 0);
  game::Utils::SetInputState(true);
  Tap();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UtilsTest, VisibilityUsesTheRigCameraWhenThereIsOne) {
  const eng::Vec3 inFrontOfMain(0.0f, 0.0f, 10.0f), inFrontOfRig(100.0f, 0.0f, 10.0f);
  EXPECT_TRUE(game::Utils::IsVisible(inFrontOfMain));
  EXPECT_FALSE(game::Utils::IsVisible(inFrontOfRig));
  FakeRig* rig = AddRig();
  EXPECT_FALSE(game::Utils::IsVisible(inFrontOfMain));
  EXPECT_TRUE(game::Utils::IsVisible(inFrontOfRig));
  eng::Destroy(rig->gameObject());
  // The frame lets the destruction take effect; after that the visibility test has to fall back to
  // the main camera instead of using the dead rig's.
  Step();
  EXPECT_TRUE(game::Utils::IsVisible(inFrontOfMain));
}

TEST_F(UtilsTest, VisibilityKeepsATenthOfMargin) {
  // The camera shows 5 units up and down on a 1080 by 1920 screen, so half the width is 2.8125
  // units. A margin of a tenth of the viewport on each side puts the limit at 1.2 half widths,
  // 3.375 units, between the first two rows.
  const float halfWidth = 5.0f * 1080.0f / 1920.0f;  // world units from the centre to the edge
  const struct {
    eng::Vec3 p;
    bool visible;
  } cases[] = {
      {{halfWidth * 1.15f, 0.0f, 10.0f}, true},    // viewport x 1.075
      {{halfWidth * 1.25f, 0.0f, 10.0f}, false},   // viewport x 1.125
      {{0.0f, -5.9f, 10.0f}, true},                // viewport y -0.09
      {{0.0f, -6.1f, 10.0f}, false},               // viewport y -0.11
      {{0.0f, 0.0f, -0.05f}, true},                // just behind the camera's plane
      {{0.0f, 0.0f, -0.2f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p.x << ", " << c.p.y << ", " << c.p.z);
    EXPECT_EQ(game::Utils::IsVisible(c.p), c.visible);
  }
}

TEST_F(UtilsTest, FocusWaitsForQuietThenShowsTheElementAndPutsItBack) {
  AddRig();
  auto* highlight = eng::NewGameObject("Highlights")->AddComponent<FakeHighlight>();
  highlight->animating = true;  // a presentation is running: no quiet time yet
  eng::Transform* target = button->transform();
  // Saved before anything moves, as the place the button must return to.
  const eng::Vec3 home = target->position();
  int called = 0;
  game::Utils::FocusAnimateUI(target, [&called] { ++called; });
  StepSeconds(2.0);
  // Two seconds is longer than the quiet time, so the button staying put shows that the wait does
  // not count while a presentation runs.
  EXPECT_EQ(target->position(), home);
  highlight->animating = false;
  StepSeconds(1.05);  // a second of quiet
  EXPECT_FALSE(events->enabled());
  // From here the fake reports animating because of this very blocker, and the focus must still
  // run to its end.
  EXPECT_EQ(highlight->blockers.size(), 1u);
  StepSeconds(0.5);
  // The centre of the 1080 by 1920 screen, reached at double size.
  EXPECT_NEAR(target->position().x, 540.0f, 0.5f);
  EXPECT_NEAR(target->position().y, 960.0f, 0.5f);
  EXPECT_NEAR(target->localScale.x, 2.0f, 1e-3);
  StepSeconds(2.6);
  EXPECT_NEAR(glm::length(target->position() - home), 0.0f, 0.5f);
  EXPECT_NEAR(target->localScale.x, 1.0f, 1e-3);
  // Input and the blocker are both released at the end; leaving either behind would keep the UI
  // dead or hold back later presentations.
  EXPECT_TRUE(events->enabled());
  EXPECT_TRUE(highlight->blockers.empty());
  EXPECT_EQ(called, 1);
}

TEST_F(UtilsTest, OnUiFollowsRaycastTargets) {
  const eng::Vec2 onButton = eng::RectOf(button->gameObject())->screenRect().center();
  EXPECT_TRUE(game::Utils::IsOnUI(onButton));
  // A corner point with no button under it: the canvas covering the screen does not by itself
  // count as UI.
  EXPECT_FALSE(game::Utils::IsOnUI(eng::Vec2(5.0f, 5.0f)));
}

}  // namespace

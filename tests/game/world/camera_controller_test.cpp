// The camera rig's pointer reading: taps, drags past the threshold, holds, pinches, presses that
// begin on the UI, and drags that end without a release; and the view clamp.
#include "game/world/camera_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace {

using eng::Vec2;
using eng::Vec3;

class CameraRig : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
    eng::GameObject* rig = eng::NewGameObject("CameraRig");
    eng::GameObject* camGo = eng::NewGameObject("Camera", rig->transform());
    cam = camGo->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 10.0f;
    // Looking straight down: screen right is +x, screen up is +z.
    camGo->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    camGo->transform()->localPosition = Vec3(0.0f, 20.0f, 0.0f);
    controller = rig->AddComponent<game::CameraController>();
    controller->Camera = cam;
    controller->ignoreBoundaries = true;
    controller->zoomBoundary = Vec2(5.0f, 20.0f);
    for (auto* e : {&controller->onTapDown, &controller->onTapUp, &controller->onTapHoldDown, &controller->onDrag,
                    &controller->onDragEnd}) {
      const std::string name = e == &controller->onTapDown ? "down" : e == &controller->onTapUp ? "up"
                               : e == &controller->onTapHoldDown ? "hold" : e == &controller->onDrag ? "drag" : "end";
      e->Add([this, name] { events.push_back(name); });
    }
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

  static void Touch(eng::TouchPhase phase, Vec2 at) {
    eng::Input::QueueTouch(0, phase, at);
    Step();
  }
  int Count(const char* name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

  eng::Camera* cam = nullptr;
  game::CameraController* controller = nullptr;
  std::vector<std::string> events;
};

const Vec2 kWorld(540.0f, 900.0f);
const Vec2 kOnButton(60.0f, 1880.0f);

TEST_F(CameraRig, PointerGesturesRaiseTheirEvents) {
  struct Row {
    const char* name;
    bool disableControl;
    std::function<void()> play;
    std::vector<std::string> expected;  // in order, holds collapsed to their first
  };
  // One world unit on screen: the view is 20 units tall over 1920 pixels.
  const float unit = 1920.0f / 20.0f;
  const Row rows[] = {
      {"tap", true, [] { Touch(eng::TouchPhase::Began, kWorld); Touch(eng::TouchPhase::Ended, kWorld); }, {"down", "up"}},
      {"a move under the threshold is still a tap", true,
       [unit] {
         Touch(eng::TouchPhase::Began, kWorld);
         Touch(eng::TouchPhase::Moved, kWorld + Vec2(0.02f * unit, 0.0f));
         Touch(eng::TouchPhase::Ended, kWorld + Vec2(0.02f * unit, 0.0f));
       },
       {"down", "up"}},
      {"drag: one drag event, the end a frame after the release, no tap-up", true,
       [unit] {
         Touch(eng::TouchPhase::Began, kWorld);
         Touch(eng::TouchPhase::Moved, kWorld + Vec2(0.03f * unit, 0.0f));
         Touch(eng::TouchPhase::Moved, kWorld + Vec2(2.0f * unit, 0.0f));
         Touch(eng::TouchPhase::Ended, kWorld + Vec2(2.0f * unit, 0.0f));
         Step();
       },
       {"down", "drag", "hold", "end"}},
      {"a press on the HUD raises nothing", true,
       [unit] {
         Touch(eng::TouchPhase::Began, kOnButton);
         Touch(eng::TouchPhase::Moved, kWorld);  // slides onto the world: still no hold
         Step(20);
         Touch(eng::TouchPhase::Ended, kWorld);
       },
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    events.clear();
    controller->disableControl = row.disableControl;
    row.play();
    Step(2);
    std::vector<std::string> seen;
    for (const std::string& e : events)
      if (seen.empty() || !(e == "hold" && seen.back() == "hold")) seen.push_back(e);
    EXPECT_EQ(seen, row.expected);
    EXPECT_FALSE(controller->IsDragging());
  }
}

TEST_F(CameraRig, ADragPansTheRigUnlessControlIsOffAndEndsWhenNoFingerIsHeld) {
  const float unit = 1920.0f / 20.0f;
  controller->disableControl = false;
  Touch(eng::TouchPhase::Began, kWorld);
  Touch(eng::TouchPhase::Moved, kWorld + Vec2(unit, 0.0f));
  Touch(eng::TouchPhase::Moved, kWorld + Vec2(3.0f * unit, 0.0f));
  // The touched ground stays under the finger: the rig moved the other way.
  EXPECT_NEAR(controller->transform()->position().x, -3.0f, 0.05f);
  EXPECT_EQ(Count("hold"), 0);
  // The touch is lost without a release (cancelled by the system): the drag still ends.
  eng::Input::Reset();
  Step(2);
  EXPECT_FALSE(controller->IsDragging());
  EXPECT_EQ(Count("end"), 1);
}

TEST_F(CameraRig, SpreadingTwoFingersZoomsInWithinTheLimits) {
  controller->disableZoom = false;
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, Vec2(400.0f, 900.0f));
  eng::Input::QueueTouch(1, eng::TouchPhase::Began, Vec2(600.0f, 900.0f));
  Step();
  eng::Input::QueueTouch(0, eng::TouchPhase::Moved, Vec2(385.0f, 900.0f));
  eng::Input::QueueTouch(1, eng::TouchPhase::Moved, Vec2(615.0f, 900.0f));
  Step();
  EXPECT_NEAR(cam->orthographicSize, 5.0f, 1e-4f) << "10 - 30, held at the lower limit";
  eng::Input::QueueTouch(0, eng::TouchPhase::Moved, Vec2(390.0f, 900.0f));
  eng::Input::QueueTouch(1, eng::TouchPhase::Moved, Vec2(610.0f, 900.0f));
  Step();
  EXPECT_NEAR(cam->orthographicSize, 15.0f, 1e-4f) << "closing them by 10 pixels zooms out by 10";
}

TEST_F(CameraRig, TheViewIsKeptInsideTheWorldBoundary) {
  controller->ignoreBoundaries = false;
  controller->worldBoundary = eng::Rect{0.0f, 0.0f, 40.0f, 60.0f};
  controller->transform()->SetPosition(Vec3(30.0f, 0.0f, 0.0f));
  Step();
  // The view is about 11.25 units wide: its right edge comes back to x = 20.
  const float halfWidth = 10.0f * 1080.0f / 1920.0f;
  EXPECT_NEAR(controller->transform()->position().x, 20.0f - halfWidth, 0.05f);
}

}  // namespace

// Camera presentations: queued objects are presented one after another, each waits for open
// panels, and the camera comes back once, to where it was, at the size it had.
#include "game/world/camera_highlight_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/open_panel.h"
#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/core/scene_attachment.h"
#include "game/presentation/utils.h"
#include "game/world/camera_controller.h"
#include "game/world/highlightable_object.h"

namespace {

using eng::Vec3;

// Records what the presentation did to it, and where the camera was then.
class Probe : public game::HighlightableObject {
 public:
  std::vector<const char*> calls;
  Vec3 rigAtHighlight{0.0f};
  void HighLightStart() override { calls.push_back("start"); }
  void Highlight() override {
    calls.push_back("highlight");
    rigAtHighlight = game::CameraController::Instance()->transform()->position();
  }
  void HighlightCompleted() override { calls.push_back("completed"); }
};

class CameraHighlight : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::GameObject* rig = eng::NewGameObject("CameraRig");
    rig->transform()->SetPosition(Vec3(1.0f, 0.0f, 2.0f));
    eng::GameObject* camGo = eng::NewGameObject("Camera", rig->transform());
    cam = camGo->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 11.0f;
    auto* controller = rig->AddComponent<game::CameraController>();
    controller->Camera = cam;
    controller->disableControl = true;
    controller->ignoreBoundaries = true;
    highlights = eng::NewGameObject("Highlights")->AddComponent<game::CameraHighlightController>();
  }

  Probe* Target(const char* name, const Vec3& at, float zoom) {
    eng::GameObject* go = eng::NewGameObject(name);
    go->transform()->SetPosition(at);
    auto* probe = go->AddComponent<Probe>();
    probe->CameraZoom = zoom;
    probe->ZoomDuration = 0.5f;
    return probe;
  }
  Vec3 Rig() const { return game::CameraController::Instance()->transform()->position(); }

  eng::Camera* cam = nullptr;
  game::CameraHighlightController* highlights = nullptr;
};

TEST_F(CameraHighlight, TwoObjectsArePresentedInOneRunWaitingForAPanelAndTheCameraComesBackOnce) {
  Probe* a = Target("A", Vec3(10.0f, 0.0f, 0.0f), 6.0f);
  Probe* b = Target("B", Vec3(-8.0f, 0.0f, 5.0f), 8.0f);
  highlights->Highlight(a->gameObject(), 1.0f);
  highlights->Highlight(b->gameObject(), 1.0f);
  EXPECT_TRUE(highlights->IsAnimating());
  EXPECT_EQ(a->transform()->localScale, Vec3(0.0f)) << "the object pops from nothing when queued";

  // A panel opens while the camera is on its way to A: B waits until it closes.
  testing_support::OpenPanel panel;
  StepSeconds(0.5);
  panel.Display();
  StepSeconds(2.5);
  EXPECT_EQ(a->calls, (std::vector<const char*>{"start", "highlight", "completed"}));
  EXPECT_NEAR(glm::length(a->rigAtHighlight - Vec3(10.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
  EXPECT_TRUE(b->calls.empty()) << "nothing is presented while a panel is open";
  EXPECT_EQ(a->transform()->localScale, Vec3(1.0f));
  panel.Close();

  // The camera never visits the start between the two: one glide back at the end.
  bool backEarly = false;
  for (int i = 0; i < 60 * 3 && b->calls.size() < 3; ++i) {
    Step();
    backEarly = backEarly || glm::length(Rig() - Vec3(1.0f, 0.0f, 2.0f)) < 0.5f;
  }
  EXPECT_EQ(b->calls.size(), 3u);
  EXPECT_FALSE(backEarly);
  EXPECT_NEAR(glm::length(b->rigAtHighlight - Vec3(-8.0f, 0.0f, 5.0f)), 0.0f, 1e-3f);
  StepSeconds(1.5);
  EXPECT_FALSE(highlights->IsAnimating());
  EXPECT_NEAR(glm::length(Rig() - Vec3(1.0f, 0.0f, 2.0f)), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 11.0f) << "back to the size before the first glide, not A's";
  EXPECT_TRUE(game::Utils::CurrentEventSystem() == nullptr || game::Utils::CurrentEventSystem()->enabled());
}

TEST_F(CameraHighlight, AQueuedObjectIsNotPunchedAgainAndALateOneGetsItsOwnRun) {
  Probe* a = Target("A", Vec3(4.0f, 0.0f, 0.0f), 6.0f);
  highlights->Highlight(a, 1.0f);
  StepSeconds(0.3);
  const Vec3 growing = a->transform()->localScale;
  highlights->Highlight(a, 1.0f);  // already queued: nothing
  EXPECT_EQ(highlights->QueuedCount(), 1u);
  EXPECT_GT(growing.x, 0.0f);
  EXPECT_GE(a->transform()->localScale.x, growing.x) << "not sent back to zero";

  // Presented and on the way back, then a second object: it is presented in a run of its own.
  StepSeconds(2.3);
  ASSERT_EQ(a->calls.size(), 3u);
  Probe* late = Target("Late", Vec3(-4.0f, 0.0f, 0.0f), 7.0f);
  highlights->Highlight(late, 1.0f);
  StepSeconds(5.0);
  EXPECT_EQ(late->calls.size(), 3u) << "queued during the glide back, still presented";
  EXPECT_FALSE(highlights->IsAnimating());
}

TEST_F(CameraHighlight, AnObjectDestroyedOnTheWayIsSkippedAndBlockersHoldTheStart) {
  const int blocker = 0;
  highlights->AddBlocker(&blocker);
  Probe* gone = Target("Gone", Vec3(6.0f, 0.0f, 0.0f), 6.0f);
  Probe* kept = Target("Kept", Vec3(-6.0f, 0.0f, 0.0f), 6.0f);
  highlights->Highlight(gone, 1.0f);
  highlights->Highlight(kept, 1.0f);
  StepSeconds(1.0);
  EXPECT_TRUE(gone->calls.empty()) << "a blocker holds the presentation";
  highlights->RemoveBlocker(&blocker);
  StepSeconds(0.3);
  eng::Destroy(gone->gameObject());
  StepSeconds(6.0);
  EXPECT_EQ(kept->calls.size(), 3u);
  EXPECT_FALSE(highlights->IsAnimating());
}

}  // namespace

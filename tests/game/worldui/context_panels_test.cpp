// The out-of-view arrow and the floating text's animation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/text.h"
#include "game/worldui/floating_context_ui.h"
#include "game/worldui/out_of_view_context_ui.h"
#include "worldui_fixture.h"

namespace {

using worldui_test::kPixelsPerUnit;
using worldui_test::WorldUiTest;

// Drives two kinds of panel through the shared controller: a marker attached to an object and a
// text placed at a point. Panels are registered under test ids with a small set-up that builds
// their child objects, then requested from the controller and checked frame by frame. The marker
// cases compare screen positions and angles; the text case follows one animation over time, into
// the pool and out again.
class OutOfViewTest : public WorldUiTest {
 protected:
  void SetUp() override {
    WorldUiTest::SetUp();
    RegisterPanel<game::OutOfViewContextUI>("test_marker", [](game::OutOfViewContextUI& ui) {
      eng::GameObject* arrow = eng::NewUiObject("Indicator", ui.transform());
      ui.OutOfIndicatorPos = arrow;
      ui.OutOfIndicatorRot = eng::NewUiObject("Arrow", arrow->transform());
    });
  }
};

TEST_F(OutOfViewTest, IndicatorSitsOnTheEdgeCirclePointingAtTheObject) {
  const float halfWidth = 5.0f * 1080.0f / 1920.0f;
  struct Case {
    const char* what;
    eng::Vec3 where;
    bool shown;
    float vx, vy;  // the indicator's viewport point
    float angle;
  };
  // Gives the indicator's viewport coordinate on the circle of radius 0.35 around the centre. For
  // dx = 1 it is 0.5 + 0.35 / 1.118, about 0.813 or 878 pixels across; for dx = 4 about 0.847. The
  // 0.25 under the root keeps the result just short of the full radius.
  auto edge = [](float dx) { return 0.5f + 0.35f * dx / std::sqrt(dx * dx + 0.25f); };
  // An offset of two half widths is one whole viewport width, so dx is 1, and 10 units up is one
  // whole height. Angles are in degrees, counted from the right through up. The zeros of the first
  // row are not checked, as its indicator stays hidden.
  const Case cases[] = {
      {"on screen", {1.0f, 1.0f, 10.0f}, false, 0, 0, 0},
      {"straight right", {halfWidth * 2.0f * 1.0f, 0.0f, 10.0f}, true, edge(1.0f), 0.5f, 0.0f},
      {"far right", {halfWidth * 2.0f * 4.0f, 0.0f, 10.0f}, true, edge(4.0f), 0.5f, 0.0f},
      {"straight left", {-halfWidth * 2.0f * 1.0f, 0.0f, 10.0f}, true, edge(-1.0f), 0.5f, 180.0f},
      {"straight up", {0.0f, 10.0f, 10.0f}, true, 0.5f, edge(1.0f), 90.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::GameObject* target = Thing("Chest", 0.0f);
    target->transform()->SetPosition(c.where);
    auto* ui = controller->AddContext<game::OutOfViewContextUI>(target, nullptr, "test_marker", true);
    ASSERT_NE(ui, nullptr);
    EXPECT_FALSE(ui->OutOfIndicatorPos->activeSelf());  // hidden by the set-up
    Step();
    // The indicator is hidden by the set-up, so only the panel's own update can have shown it for
    // targets out of view.
    ASSERT_EQ(ui->OutOfIndicatorPos->activeSelf(), c.shown);
    if (c.shown) {
      const eng::Vec3 at = ui->OutOfIndicatorPos->transform()->position();
      EXPECT_NEAR(at.x, c.vx * 1080.0f, 0.05f);
      EXPECT_NEAR(at.y, c.vy * 1920.0f, 0.05f);
      EXPECT_NEAR(ui->OutOfIndicatorRot->transform()->eulerAngles().z, c.angle, 0.01f);
    }
    // The panel is released before its target is destroyed, and the frame after that clears both
    // before the next case adds its own.
    controller->RemoveContext(target);
    eng::Destroy(target);
    Step();
  }
}

TEST_F(WorldUiTest, FloatingTextGrowsWaitsShrinksAndDriftsDown) {
  RegisterPanel<game::FloatingTextContextUI>("test_float", [](game::FloatingTextContextUI& ui) {
    ui.AnimationTime = 0.5f;
    ui.DestroyAfter = 1.6f;
    ui.text = eng::CreateText(ui.transform(), "Label", "");
  });
  auto* ui = controller->AddFloatingContextUI<game::FloatingTextContextUI>(eng::Vec3(1.0f, 0.0f, 10.0f), "test_float", false);
  ASSERT_NE(ui, nullptr);
  // A weak reference, so that the later check can tell a pooled object from a destroyed one.
  eng::Ref<eng::GameObject> go = ui->gameObject();
  ui->SetText("-42");
  EXPECT_EQ(ui->text->text, "-42");
  EXPECT_NEAR(ui->transform()->position().x, 540.0f + kPixelsPerUnit, 0.01f);
  EXPECT_EQ(ui->transform()->parent(), controller->ParentLastSiblings->transform());

  Step();  // its first frame: the animation starts from the place its creator set
  const eng::Vec3 start = ui->transform()->localPosition;
  auto scale = [&] { return ui->transform()->localScale.x; };
  StepSeconds(0.5);
  EXPECT_NEAR(scale(), 1.0f, 1e-3);  // grown
  // 0.74 s into the show, just before the shrinking starts.
  StepSeconds(0.24);
  EXPECT_NEAR(scale(), 1.0f, 1e-3);  // waiting
  // These bring the show to 1.25 s. The drift is complete after 1 s and must hold at 25 below the
  // start, not go on.
  StepSeconds(0.26 + 0.25);
  EXPECT_NEAR(ui->transform()->localPosition.y, start.y - 25.0f, 1e-2);  // drifted down over 1 s
  StepSeconds(0.25);
  EXPECT_NEAR(scale(), 0.0f, 1e-3);  // shrunk by 1.25 s
  // That makes 1.7 s in all, past the 1.6 s of DestroyAfter.
  StepSeconds(0.2);
  ASSERT_TRUE(go);  // after DestroyAfter it waits hidden in the pool
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(controller->PooledCount("test_float"), 1u);

  // The next number reuses it and plays the whole show again, from full size.
  auto* again = controller->AddFloatingContextUI<game::FloatingTextContextUI>(eng::Vec3(1.0f, 0.0f, 10.0f), "test_float", false);
  // Getting the same pointer back proves reuse, and everything the first show left behind, such as
  // a scale of 0 and a finished timer, must have been reset.
  ASSERT_EQ(again, ui);
  again->SetText("-7");
  EXPECT_TRUE(go->activeInHierarchy());
  EXPECT_EQ(controller->PooledCount("test_float"), 0u);
  StepSeconds(0.5);
  EXPECT_NEAR(scale(), 1.0f, 1e-3);
  // 0.5 + 1.2 is again 1.7 s, so the second show has to run its full length and return to the pool
  // like the first.
  StepSeconds(1.2);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(controller->PooledCount("test_float"), 1u);
}

}  // namespace

// The window's pointer events as the game sees them: each finger a touch, the mouse one more
// touch while no finger is down, and nothing left pressed when the window loses focus.
#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/platform/pointer_router.h"

namespace {

using eng::Input;
using eng::PointerRouter;
using eng::TouchPhase;
using Finger = PointerRouter::FingerAction;

class PointerRouting : public testing_support::EngineTest {
 protected:
  PointerRouter router;
};

TEST_F(PointerRouting, TheMouseIsATouchThatDrivesThePrimaryButton) {
  router.MouseMove({5, 5});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);  // hovering is not touching
  EXPECT_EQ(Input::mousePosition(), eng::Vec2(5, 5));

  router.MouseButton(0, true, {10, 20});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  router.MouseMove({30, 25});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, eng::Vec2(20, 5));

  router.MouseButton(0, false, {30, 25});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PointerRouting, FingersGetTheLowestFreeIdsAndTheMouseWaitsWhileOneIsDown) {
  router.Finger(9001, Finger::Down, {100, 100});
  router.Finger(-7, Finger::Down, {200, 100});
  router.MouseButton(0, true, {300, 300});  // ignored: fingers drive the pointer
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::mousePosition(), eng::Vec2(100, 100));

  router.Finger(9001, Finger::Up, {100, 110});
  router.MouseButton(0, false, {300, 300});
  Step();
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

  // The freed id is reused by the next finger.
  router.Finger(42, Finger::Down, {50, 60});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(PointerRouting, LosingFocusEndsEveryPressAndButton) {
  router.Finger(1, Finger::Down, {10, 10});
  router.MouseButton(1, true, {10, 10});
  Step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButton(1));
  router.CancelAll({10, 10});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  // A late release of the cancelled finger is harmless.
  router.Finger(1, Finger::Up, {10, 10});
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

}  // namespace

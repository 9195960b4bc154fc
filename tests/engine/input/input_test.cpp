// Queued platform events become per-frame input state; the first finger drives the pointer.
#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "engine/input/input.h"

namespace {

using testing_support::EngineTest;
using eng::Input;
using eng::TouchPhase;

// Queues raw mouse and touch events and checks the state that the next Step makes of them. Down
// and up flags last for the one frame that consumed the event, while the held state lasts until
// release. Touches feed the same mouse state through the first finger.
class InputState : public EngineTest {};

TEST_F(InputState, ButtonFlagsHoldForOneFrame) {
  Input::QueueMouseButton(0, true, {10, 20});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), eng::Vec2(10, 20));
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::QueueMouseButton(0, false, {12, 20});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputState, TouchesTrackPhasesDeltasAndThePrimaryFinger) {
  Input::QueueTouch(3, TouchPhase::Began, {100, 100});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::QueueTouch(3, TouchPhase::Moved, {110, 90});
  Input::QueueTouch(3, TouchPhase::Moved, {120, 80});
  Input::QueueTouch(8, TouchPhase::Began, {300, 300});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Both moves queued for this frame add up: (100, 100) to (120, 80) is (20, -20), not just the
  // last hop of (10, -10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, eng::Vec2(20, -20));
  EXPECT_EQ(Input::mousePosition(), eng::Vec2(120, 80));  // the second finger does not move the pointer
  Input::QueueTouch(8, TouchPhase::Ended, {300, 300});
  Step();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Input::QueueTouch(3, TouchPhase::Ended, {120, 80});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  // An ended touch stays listed for the frame that reports Ended and is gone in the next.
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace

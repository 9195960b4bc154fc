// The tap-and-hold button: a brief tap clicks once, a hold repeats the click every delay and
// clicks again on release, and a button switched off mid-hold stops repeating.
#include <gtest/gtest.h>

#include "engine/ui/ui_test_support.h"
#include "game/economy/tap_and_hold_button.h"

namespace {

using eng::TouchPhase;

class TapAndHoldButtonTest : public ui_test::UiTest {
 protected:
  game::TapAndHoldButton* MakeButton() {
    eng::UiImage* face = Box("Hold", eng::Rect{300, 800, 400, 200});
    auto* button = face->gameObject()->AddComponent<game::TapAndHoldButton>();
    button->targetGraphic = face;
    button->onClick.Add([this] { ++clicks; });
    return button;
  }
  int clicks = 0;
};

TEST_F(TapAndHoldButtonTest, ABriefTapClicksOnceAndAHoldRepeatsThenClicksOnRelease) {
  game::TapAndHoldButton* button = MakeButton();
  const eng::Vec2 at = CentreOf(button);
  Tap(at);
  EXPECT_EQ(clicks, 1) << "a brief tap clicks exactly once";

  clicks = 0;
  Finger(0, TouchPhase::Began, at);
  Step();
  EXPECT_TRUE(button->isPressed());
  StepSeconds(1.0);  // a repeat every 0.15 s
  EXPECT_GE(clicks, 6);
  EXPECT_LE(clicks, 7);
  const int held = clicks;
  Finger(0, TouchPhase::Ended, at);
  Step();
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(clicks, held + 1) << "the release clicks like any button";
  StepSeconds(0.5);
  EXPECT_EQ(clicks, held + 1) << "nothing repeats after the release";
}

TEST_F(TapAndHoldButtonTest, SwitchedOffMidHoldItStopsRepeating) {
  game::TapAndHoldButton* button = MakeButton();
  const eng::Vec2 at = CentreOf(button);
  Finger(0, TouchPhase::Began, at);
  StepSeconds(0.4);
  const int before = clicks;
  EXPECT_GE(before, 2);
  button->SetInteractable(false);
  StepSeconds(0.6);
  EXPECT_EQ(clicks, before);
  EXPECT_FALSE(button->isPressed());
  Finger(0, TouchPhase::Ended, at);
  Step();
  EXPECT_EQ(clicks, before) << "a disabled button does not click on release either";
}

}  // namespace

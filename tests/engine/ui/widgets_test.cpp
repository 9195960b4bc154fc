// Buttons, toggles, sliders and scroll views driven through the pointer, as a player would.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_mesh.h"
#include "ui_test_support.h"

namespace {

using eng::Color;
using eng::SelectionState;
using eng::TouchPhase;
using eng::Vec2;
using ui_test::UiTest;

// The screen has the reference size, so layout units equal pixels and CentreOf can be passed
// straight to the pointer helpers.
class WidgetTest : public UiTest {};

// Reads the tint of the target graphic, which is what gets drawn, and compares it with the
// button's own colour block after each change of state.
TEST_F(WidgetTest, ButtonLooksFollowItsState) {
  eng::Button* button = eng::CreateButton(root(), "Play", "Play");
  eng::Graphic* g = button->targetGraphic.Get();
  const eng::ColorBlock& c = button->colors;
  Vec2 at = CentreOf(button);
  EXPECT_EQ(g->tint(), c.normalColor);
  Finger(0, TouchPhase::Began, at);
  // Queued input takes effect in a frame, so each touch phase gets its own Step before the tint is
  // read.
  Step();
  EXPECT_EQ(g->tint(), c.pressedColor);  // shown at once, no fade
  Finger(0, TouchPhase::Ended, at);
  Step();
  EXPECT_EQ(g->tint(), c.normalColor);
  eng::Input::QueueMouseMove(at + Vec2(1.0f, 1.0f));  // a hovering mouse highlights
  Step();
  EXPECT_EQ(g->tint(), c.highlightedColor);
  button->SetInteractable(false);
  // SetInteractable recolours at once, with no Step in between.
  EXPECT_EQ(g->tint(), c.disabledColor);
  button->SetInteractable(true);
  // An opacity group that stops interaction greys the button out by the next draw.
  auto* group = button->gameObject()->AddComponent<eng::CanvasGroup>();
  // A plain field, so writing it notifies nobody; the button's state is brought up to date while
  // the mesh is built.
  group->interactable = false;
  eng::UiMesh mesh;
  eng::BuildUiMesh(mesh);
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(g->tint(), c.disabledColor);
}

TEST_F(WidgetTest, ButtonClicksOnlyWhenInteractable) {
  eng::GameObject* panel = eng::NewUiObject("Panel", root());
  eng::RectOf(panel)->Stretch();
  eng::Button* button = eng::CreateButton(panel->transform(), "Play", "Play");
  std::vector<int> calls;
  button->onClick.Add([&] { calls.push_back(1); });
  button->onClick.Add([&] { calls.push_back(2); });
  button->onClick.Add([&] { calls.push_back(1); });  // the same listener again runs again
  Vec2 at = CentreOf(button);
  Tap(at);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
  calls.clear();
  button->SetInteractable(false);
  Tap(at);
  // Re-enabled first, so that only the group on the parent panel can be what blocks the next tap.
  button->SetInteractable(true);
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  group->interactable = false;
  Tap(at);
  EXPECT_TRUE(calls.empty());
  group->interactable = true;
  // A tap on a child graphic (the label, when it is a raycast target) clicks the button.
  auto* label = dynamic_cast<eng::Graphic*>(eng::RectOf(button->transform()->GetChild(0)->gameObject())->parts().graphic);
  // Makes the label the graphic under the pointer; the click must then pass up to the button that
  // holds it.
  label->raycastTarget = true;
  Tap(CentreOf(label));
  // The list was empty, so three entries mean one click heard by three registrations.
  EXPECT_EQ(calls.size(), 3u);
}

// The late listener is added after the switch to off and must not hear of it; once the tap turns
// the toggle on, both are called in the order they were added.
TEST_F(WidgetTest, ToggleNotifiesOnlyTheListenersOfTheMoment) {
  eng::Toggle* toggle = eng::CreateToggle(root(), "Sound", "Sound", true);
  std::vector<std::string> heard;
  toggle->onValueChanged.Add([&](bool on) { heard.push_back(std::string("early:") + (on ? "on" : "off")); });
  toggle->SetIsOn(false);
  toggle->onValueChanged.Add([&](bool on) { heard.push_back(std::string("late:") + (on ? "on" : "off")); });
  toggle->SetIsOn(false);  // no change, no call
  EXPECT_EQ(heard, (std::vector<std::string>{"early:off"}));
  Tap(CentreOf(toggle));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(heard, (std::vector<std::string>{"early:off", "early:on", "late:on"}));
  // Skips the listeners but still updates the look, as the tint check below shows.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(toggle->graphic->tint().a, 0.0f);  // the check mark is hidden while off
}

TEST_F(WidgetTest, SliderFollowsThePointerAlongItsTrack) {
  eng::Slider* slider = eng::CreateSlider(root(), "Volume", 0.5f);  // 600 wide, centred: 240..840
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  const float y = CentreOf(slider).y;
  // 150 of the 600 units along the track gives 0.25; the later move to 450 gives 0.75.
  Finger(0, TouchPhase::Began, Vec2(240.0f + 150.0f, y));
  Step();
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  Finger(0, TouchPhase::Moved, Vec2(240.0f + 450.0f, y + 300.0f));  // off the track, still dragging
  Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  // Far beyond the right end at 840, so the value is held at 1.
  Finger(0, TouchPhase::Moved, Vec2(2000.0f, y));
  Step();
  Finger(0, TouchPhase::Ended, Vec2(2000.0f, y));
  Step();
  EXPECT_EQ(slider->value(), 1.0f);
  // One call for each change: 0.25, 0.75 and 1. The release at the same point adds none.
  EXPECT_EQ(values.size(), 3u);
  EXPECT_NEAR(slider->fillRect->anchorMax().x, 1.0f, 1e-6f);

  slider->minValue = 0.0f;
  slider->maxValue = 10.0f;
  // The range fields are assigned directly; SetValue then applies them: 3.4 rounds to 3, and 3 /
  // 10 puts the handle's anchor at 0.3.
  slider->wholeNumbers = true;
  slider->SetValue(3.4f);
  EXPECT_EQ(slider->value(), 3.0f);
  EXPECT_NEAR(slider->normalizedValue(), 0.3f, 1e-6f);
  EXPECT_NEAR(slider->handleRect->anchorMin().x, 0.3f, 1e-6f);
}

class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    scroll = eng::CreateScrollView(root(), "List");  // 800 x 1000, centred: y 460..1460; content 2000 tall
    content = scroll->content.Get();
  }
  // Moves the finger in equal parts, one per frame, so fewer frames make a faster drag: 300 units
  // over 5 frames is 60 a frame. The last move already reaches the end point and the release
  // repeats it.
  void Drag(Vec2 from, Vec2 by, int frames) {
    Finger(0, TouchPhase::Began, from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Finger(0, TouchPhase::Moved, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      Step();
    }
    Finger(0, TouchPhase::Ended, from + by);
    Step();
  }
  eng::ScrollRect* scroll = nullptr;
  eng::RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, InertiaCarriesAFlingAndTheEdgesHold) {
  for (eng::MovementType type : {eng::MovementType::Elastic, eng::MovementType::Clamped}) {
    SCOPED_TRACE(type == eng::MovementType::Elastic ? "elastic" : "clamped");
    scroll->movementType = type;
    // Both movement types share one scroll view, so the position and any leftover speed of the
    // previous pass are cleared first.
    content->SetAnchoredPosition(Vec2(0.0f));
    scroll->StopMovement();
    Drag(Vec2(540, 700), Vec2(0, 300), 5);  // a quick flick upwards
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0.0f);
    Step(10);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);  // still moving
    StepSeconds(3.0);
    EXPECT_EQ(scroll->velocity(), Vec2(0.0f));  // came to rest
    float y = content->anchoredPosition().y;
    EXPECT_GE(y, 0.0f - 0.01f);
    EXPECT_LE(y, 1000.0f + 0.01f);  // content 2000 in a view of 1000

    // A long pull past the end: clamped stops at the edge, elastic overshoots and springs back.
    Drag(Vec2(540, 600), Vec2(0, 800), 4);
    // Two pulls of 800 exceed the 1000 units of travel wherever the fling came to rest. Each runs
    // from y 600 to 1400, inside the view.
    Drag(Vec2(540, 600), Vec2(0, 800), 4);
    if (type == eng::MovementType::Clamped) {
      // Checked before any waiting, for clamped only: elastic content may still be past the edge
      // here.
      EXPECT_NEAR(content->anchoredPosition().y, 1000.0f, 0.01f);
    }
    StepSeconds(2.0);
    EXPECT_NEAR(content->anchoredPosition().y, 1000.0f, 0.5f);
    // The normalized position runs from 1 at the top to 0 at the bottom, so an offset of 1000
    // reads as 0.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
  }
}

TEST_F(ScrollViewTest, CodeCanPlaceTheContent) {
  // Takes effect without a frame: 0 maps to the full travel, 2000 - 1000 = 1000.
  scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom of the list
  EXPECT_NEAR(content->anchoredPosition().y, 1000.0f, 0.01f);
  scroll->SetVerticalNormalizedPosition(1.0f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
  scroll->movementType = eng::MovementType::Clamped;
  content->SetAnchoredPosition(Vec2(0.0f, -300.0f));  // past the top
  // Gives the scroll view frames in which to bring the content back to the edge.
  Step(2);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.01f);
}

}  // namespace

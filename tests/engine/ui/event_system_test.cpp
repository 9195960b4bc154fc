// Pointer events: what a press, a release, a drag and the input switch deliver, per finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "ui_test_support.h"

namespace {

using eng::Rect;
using eng::TouchPhase;
using eng::Vec2;
using ui_test::UiTest;

using Log = std::vector<std::string>;

// Feeds queued touch and mouse input through the event system and compares the ordered log of what
// two recording boxes received. Finger and the Input queue calls only take effect once a frame is
// stepped, whereas Tap leaves a finished press and release behind it. The log is shared by both
// boxes and grows across a test, so a test with several scenarios clears it between them or
// expects the accumulated entries. Drags and scene changes are checked through counters and the
// current event system instead.
class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    a = Box("A", Rect{100, 100, 300, 300});
    b = Box("B", Rect{600, 100, 300, 300});
    Record(a, "A");
    Record(b, "B");
  }
  eng::UiImage *a = nullptr, *b = nullptr;
  // The first two are the centres of A and B, which span 100..400 and 600..900 across; the third
  // lies far above both.
  const Vec2 onA{250, 250}, onB{750, 250}, nowhere{500, 1500};
};

TEST_F(EventSystemTest, AClickNeedsDownAndUpOnTheSameTarget) {
  struct Case {
    const char* what;
    Vec2 down, up;
    // Number of frames with a move between press and release; the travel is split evenly over
    // them.
    int holdFrames;
    Log expected;
  };
  // The 300-frame hold shows that a click has no time limit within that span. When sliding off,
  // the up still goes to A, where the press began, but there is no click. When sliding on, A is
  // only entered, since the press began over nothing.
  const Case cases[] = {
      {"tap", {250, 250}, {250, 250}, 1, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"long hold", {250, 250}, {260, 240}, 300, {"A:enter", "A:down", "A:up", "A:click", "A:exit"}},
      {"slide off to another target", {250, 250}, {750, 250}, 3, {"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}},
      {"slide onto a target", {500, 1500}, {250, 250}, 3, {"A:enter", "A:exit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    Finger(0, TouchPhase::Began, c.down);
    Step();
    for (int i = 0; i < c.holdFrames; ++i) {
      // Using i + 1 makes the last move land exactly on the release point: from x = 250 to 750 in
      // 3 frames it goes through about 417, 583 and 750, so the finger leaves A before it reaches
      // B.
      Finger(0, TouchPhase::Moved, c.down + (c.up - c.down) * (static_cast<float>(i + 1) / static_cast<float>(c.holdFrames)));
      Step();
    }
    Finger(0, TouchPhase::Ended, c.up);
    Step();
    EXPECT_EQ(log, c.expected);
  }
}

// A glyph traced from a button and back onto it is no click: a press that travelled further than
// the drag threshold (a few millimetres, in pixels from the screen's density) never clicks.
TEST_F(EventSystemTest, APressThatTravelledPastTheDragThresholdIsNoClick) {
  struct Case {
    const char* what;
    float dpi;        // 0: unknown, the screen is taken for a phone
    float excursion;  // how far the finger strays from the press before coming back, pixels
    bool clicks;
  };
  const Case cases[] = {
      {"a jitter on a phone of unknown density", 0.0f, 20.0f, true},
      {"a traced loop on a phone of unknown density", 0.0f, 120.0f, false},
      {"a jitter on a 420 dpi phone", 420.0f, 30.0f, true},
      {"a short loop on a 420 dpi phone", 420.0f, 60.0f, false},
      {"the same loop on a 96 dpi monitor", 96.0f, 30.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Screen::SetDpi(c.dpi);
    log.clear();
    Finger(0, TouchPhase::Began, onA);
    Step();
    Finger(0, TouchPhase::Moved, onA + Vec2(c.excursion, 0.0f));
    Step();
    Finger(0, TouchPhase::Moved, onA + Vec2(0.0f, 2.0f));
    Step();
    Finger(0, TouchPhase::Ended, onA);
    Step();
    const Log expected = c.clicks ? Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}
                                  : Log{"A:enter", "A:down", "A:up", "A:exit"};
    EXPECT_EQ(log, expected);
  }
  // The mouse follows the same rule.
  eng::Screen::SetDpi(96.0f);
  log.clear();
  eng::Input::QueueMouseButton(0, true, onA);
  Step();
  eng::Input::QueueMouseMove(onA + Vec2(80.0f, 0.0f));
  Step();
  eng::Input::QueueMouseButton(0, false, onA);
  Step();
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up"}));
}

// A screen that has just appeared swallows presses for a moment, whole (no down, up or click, for
// it or for anything under it), without greying its buttons; after the moment it works at once.
TEST_F(EventSystemTest, AGuardedGroupSwallowsPressesUntilItsGuardEnds) {
  eng::UiImage* cover = Box("Cover", Rect{0, 0, 1080, 1920});
  auto* group = cover->gameObject()->AddComponent<eng::CanvasGroup>();
  eng::UiImage* c = Box("C", Rect{100, 100, 300, 300}, cover->transform());
  auto* button = c->gameObject()->AddComponent<eng::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Record(c, "C");
  group->GuardPresses(0.5f);
  EXPECT_EQ(button->currentSelectionState(), eng::SelectionState::Normal);

  Tap(onA);
  eng::Input::QueueMouseButton(0, true, onA);  // nor the mouse
  Step();
  eng::Input::QueueMouseButton(0, false, onA);
  Step();
  // Pressed during the guard and held past its end: still nothing, up to its release.
  Finger(1, TouchPhase::Began, onA);
  Step(40);
  Finger(1, TouchPhase::Ended, onA);
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "C:down"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "A:down"), 0);  // nothing under the cover either

  log.clear();
  Step(10);
  Tap(onA, 2);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ATapWithinOneFrameAndTheMouseBothClick) {
  Finger(3, TouchPhase::Began, onB);
  // Both phases are queued before a single Step, so the press must not be lost when its release
  // arrives in the same frame.
  Finger(3, TouchPhase::Ended, onB);
  Step();
  EXPECT_EQ(log, (Log{"B:enter", "B:down", "B:up", "B:click", "B:exit"}));
  log.clear();
  // The mouse hovers (enter without a press) and clicks.
  eng::Input::QueueMouseMove(onA);
  Step();
  eng::Input::QueueMouseButton(0, true, onA);
  Step();
  eng::Input::QueueMouseButton(0, false, onA);
  Step();
  // Unlike a lifted finger, a released mouse button leaves the pointer hovering, so A's exit comes
  // only with this move away.
  eng::Input::QueueMouseMove(nowhere);
  Step();
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
  EXPECT_FALSE(events->IsPointerOverGameObject(eng::kMousePointerId));
}

TEST_F(EventSystemTest, ADisabledEventSystemDeliversNothing) {
  events->SetEnabled(false);
  Tap(onA);
  eng::Input::QueueMouseMove(onB);
  eng::Input::QueueMouseButton(0, true, onB);
  Step();
  EXPECT_TRUE(eng::Input::GetMouseButtonDown(0));  // polled input is not switched off
  // Released while still switched off, so no mouse button is held when delivery resumes.
  eng::Input::QueueMouseButton(0, false, onB);
  Step();
  EXPECT_TRUE(log.empty());
  // Switched back on, it works again at once.
  events->SetEnabled(true);
  Tap(onA);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));
}

TEST_F(EventSystemTest, APressSurvivesTheInputSwitch) {
  Finger(0, TouchPhase::Began, onA);
  Step();
  events->SetEnabled(false);
  Finger(0, TouchPhase::Moved, onA + Vec2(5, 5));
  Step(10);
  Finger(1, TouchPhase::Began, onB);  // a finger put down while off is ignored to its end
  Step();
  events->SetEnabled(true);
  // A frame with delivery back on and no new input: the held finger must not enter or press A a
  // second time.
  Step();
  Finger(1, TouchPhase::Ended, onB);
  Finger(0, TouchPhase::Ended, onA);
  Step();
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:up", "A:click", "A:exit"}));

  // A finger lifted while off is forgotten: no late up, and the next press starts afresh.
  log.clear();
  Finger(0, TouchPhase::Began, onA);
  Step();
  events->SetEnabled(false);
  Finger(0, TouchPhase::Ended, onA);
  Step();
  events->SetEnabled(true);
  Step(2);
  // Neither the up nor the exit is made up for later, so the log still ends with the down.
  EXPECT_EQ(log, (Log{"A:enter", "A:down"}));
  Tap(onB);
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit"}));
}

TEST_F(EventSystemTest, EachFingerHasItsOwnPress) {
  Finger(0, TouchPhase::Began, onA);
  Step();
  // Finger 1 makes a whole tap on B while finger 0 holds A; the tap must neither end nor click the
  // press on A.
  Tap(onB, 1);
  Finger(0, TouchPhase::Ended, onA);
  Step();
  EXPECT_EQ(log, (Log{"A:enter", "A:down", "B:enter", "B:down", "B:up", "B:click", "B:exit", "A:up", "A:click",
                      "A:exit"}));
}

TEST_F(EventSystemTest, HandlersSwitchingInputOffStopDeliveryAtOnce) {
  auto* button = b->gameObject()->AddComponent<eng::Button>();
  // The handler runs in the middle of a release, so the enabled state has to be respected between
  // one event and the next, not just once a frame.
  button->onClick.Add([this] { events->SetEnabled(false); });
  Tap(onB);
  // The click switched input off: the exit that would follow is not delivered.
  EXPECT_EQ(log, (Log{"B:enter", "B:down", "B:up", "B:click"}));
}

// Records drags.
class DragPad : public eng::Component,
                public eng::IPointerDownHandler,
                public eng::IInitializePotentialDragHandler,
                public eng::IBeginDragHandler,
                public eng::IDragHandler,
                public eng::IEndDragHandler {
 public:
  bool threshold = true;
  std::vector<Vec2> drags;
  int begins = 0, ends = 0;
  std::function<void(Vec2)> onDown;
  void OnPointerDown(eng::PointerEventData& e) override {
    if (onDown) onDown(e.position);
  }
  void OnInitializePotentialDrag(eng::PointerEventData& e) override { e.useDragThreshold = threshold; }
  void OnBeginDrag(eng::PointerEventData&) override { ++begins; }
  void OnDrag(eng::PointerEventData& e) override { drags.push_back(e.position); }
  void OnEndDrag(eng::PointerEventData&) override { ++ends; }
};

TEST_F(EventSystemTest, DragsFollowThePressWhereverThePointerGoes) {
  for (bool threshold : {true, false}) {
    SCOPED_TRACE(threshold ? "with threshold" : "without threshold");
    auto* pad = a->gameObject()->AddComponent<DragPad>();
    pad->threshold = threshold;
    Finger(0, TouchPhase::Began, onA);
    Step();
    Finger(0, TouchPhase::Moved, onA + Vec2(2, 0));  // under the threshold
    Step();
    Step();  // no movement, no drag
    Finger(0, TouchPhase::Moved, onB);  // far off the pad: the drag stays with it
    Step();
    Finger(0, TouchPhase::Ended, onB);
    Step();
    // With the threshold, the 2-unit move is swallowed and the first drag reports onB. Without it,
    // that move is reported as well. The frame without movement adds nothing in either case.
    std::vector<Vec2> expected = threshold ? std::vector<Vec2>{onB} : std::vector<Vec2>{onA + Vec2(2, 0), onB};
    EXPECT_EQ(pad->drags, expected);
    EXPECT_EQ(pad->begins, 1);
    EXPECT_EQ(pad->ends, 1);
    // Removed at once rather than at the end of a frame, so the next round's pad is the only one
    // on A.
    eng::DestroyImmediate(pad);
  }
}

// A stroke begun on a button over a drawing area still draws: once the press travels, what takes
// drags right under the press point gets it, from the press point on. Under a cover it does not.
TEST_F(EventSystemTest, APressTravellingOffAButtonHandsOverToTheDragAreaBeneath) {
  for (bool covered : {false, true}) {
    SCOPED_TRACE(covered ? "a cover between" : "the area right beneath");
    TearDown();
    SetUp();
    eng::UiImage* area = Box("Area", Rect{0, 0, 1080, 1920});
    area->transform()->SetAsFirstSibling();
    auto* pad = area->gameObject()->AddComponent<DragPad>();
    pad->threshold = false;
    int downs = 0;
    Vec2 downAt{0.0f};
    pad->onDown = [&](Vec2 at) {
      ++downs;
      downAt = at;
    };
    if (covered) Box("Cover", Rect{0, 0, 1080, 1920});
    eng::UiImage* c = Box("C", Rect{100, 1500, 300, 200});
    auto* button = c->gameObject()->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    const Vec2 start(250, 1600);
    Finger(0, TouchPhase::Began, start);
    Step();
    EXPECT_EQ(button->currentSelectionState(), eng::SelectionState::Pressed);
    for (int i = 1; i <= 6; ++i) {
      Finger(0, TouchPhase::Moved, start + Vec2(30.0f * static_cast<float>(i), -20.0f * static_cast<float>(i)));
      Step();
    }
    Finger(0, TouchPhase::Ended, start);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(button->currentSelectionState(), eng::SelectionState::Pressed);
    if (covered) {
      EXPECT_EQ(downs, 0);
      EXPECT_TRUE(pad->drags.empty());
    } else {
      EXPECT_EQ(downs, 1);
      EXPECT_EQ(downAt, start);  // from where the finger landed
      EXPECT_GE(pad->drags.size(), 3u);
      EXPECT_EQ(pad->ends, 1);
    }
  }
}

TEST_F(EventSystemTest, ADragOnAButtonInAScrollViewScrollsAndCancelsTheClick) {
  eng::ScrollRect* scroll = eng::CreateScrollView(root(), "List");
  eng::RectTransform* view = eng::RectOf(scroll->gameObject());
  view->SetSizeDelta(Vec2(800.0f, 1000.0f));  // centred: 140..940 x 460..1460
  eng::Button* button = eng::CreateButton(scroll->content->transform(), "Item", "Item");
  eng::RectTransform* item = eng::RectOf(button->gameObject());
  // Anchored and pivoted at the top centre, so the offset of -50 below puts the button's top edge
  // 50 units under the top of the content.
  item->SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
  item->SetPivot(Vec2(0.5f, 1.0f));
  item->SetAnchoredPosition(Vec2(0.0f, -50.0f));  // near the top of the list, well inside the view
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Vec2 start = CentreOf(button);
  float contentY = scroll->content->anchoredPosition().y;

  // Proves that the button can be reached and clicked at this point, so the missing click later is
  // due to the drag.
  Tap(start);
  EXPECT_EQ(clicks, 1);  // a plain tap on the button clicks it

  Finger(0, TouchPhase::Began, start);
  Step();
  EXPECT_EQ(button->currentSelectionState(), eng::SelectionState::Pressed);
  // Moves the finger up in steps of 40, from 40 to 200 units above the start.
  for (int i = 1; i <= 5; ++i) {
    Finger(0, TouchPhase::Moved, start + Vec2(0.0f, 40.0f * static_cast<float>(i)));
    Step();
  }
  EXPECT_NE(button->currentSelectionState(), eng::SelectionState::Pressed);  // the press ended
  Finger(0, TouchPhase::Ended, start + Vec2(0.0f, 200.0f));
  Step();
  EXPECT_EQ(clicks, 1);
  // The content has to follow the finger upwards by more than half of its 200 units of travel; the
  // exact distance is left open.
  EXPECT_GT(scroll->content->anchoredPosition().y, contentY + 100.0f);
}

}  // namespace

namespace {

// Runs without a fixture, so it resets the runtime itself before and after. The scene builders
// store the event system they create in built, which lets the test tell the two scenes apart.
TEST(EventSystemScenes, CurrentIsTheRunningScenesAndSurvivesAnInputSwitch) {
  eng::Runtime::Get().Reset();
  eng::EventSystem* built[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i)
    eng::SceneManager::Register("UiEventsScene" + std::to_string(i), 9100 + i,
                                [&built, i](eng::Scene&) { built[i] = eng::CreateEventSystem(); });
  eng::Runtime::Get().LoadSceneNow(9100);
  ASSERT_NE(built[0], nullptr);
  EXPECT_EQ(eng::EventSystem::current(), built[0]);
  built[0]->SetEnabled(false);  // switched off, it is still the one to switch on again
  EXPECT_EQ(eng::EventSystem::current(), built[0]);
  eng::SceneManager::LoadScene(9101);
  // LoadScene only requests the change; the frame carries it out and builds the second scene.
  eng::Runtime::Get().Frame(1.0 / 60.0);
  EXPECT_EQ(eng::EventSystem::current(), built[1]);
  eng::Runtime::Get().Reset();
  EXPECT_EQ(eng::EventSystem::current(), nullptr);
}

}  // namespace

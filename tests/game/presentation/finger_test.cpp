// Finger tutorials: hands chain to the next one, stay done across a restart (running their end
// actions again), show while their activator says so, and complete after enough clicks or taps.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/presentation/finger.h"
#include "game/presentation/finger_selectable.h"

namespace {

using namespace game;

class Fingers : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    FingerSelectable::tapCounts.clear();
  }
  void TearDown() override {
    FingerSelectable::tapCounts.clear();
    SaveTest::TearDown();
    eng::Screen::ResetToDefault();
  }

  // A hand that notes its start and end actions in `log`.
  Finger* Hand(const char* id, bool active = true) {
    eng::GameObject* go = eng::NewGameObject(std::string("Hand ") + id);
    auto* finger = go->AddComponent<Finger>();
    finger->EventCompletionId = id;
    // The lambdas copy this string, so they do not depend on the id pointer staying valid; log is
    // reached through this and belongs to the fixture.
    const std::string name = id;
    finger->StartActions.Add([this, name] { log += "+" + name; });
    finger->EndActions.Add([this, name] { log += "-" + name; });
    go->SetActive(active);
    return finger;
  }

  // Three hands in a row: a, then b, then c.
  void BuildChain() {
    eng::ConstructionScope scope;
    // Built from the last hand to the first, because each link needs the object it points to. Only
    // a starts active.
    Finger* c = Hand("c", false);
    Finger* b = Hand("b", false);
    b->NextFingerContainer = c->gameObject();
    Finger* a = Hand("a");
    a->NextFingerContainer = b->gameObject();
  }
  static bool Exists(const char* id) { return eng::FindGameObject(std::string("Hand ") + id) != nullptr; }

  std::string log;
};

TEST_F(Fingers, HandsChainAndStayDoneAcrossARestart) {
  BuildChain();
  Step();
  EXPECT_EQ(log, "+a");
  EXPECT_TRUE(Finger::IsFingerActive("a"));
  EXPECT_FALSE(Finger::IsFingerActive("b")) << "the next hand waits, hidden";

  Finger::SendEvent("b");  // not active yet: nothing happens
  EXPECT_FALSE(Finger::IsCompleted("b"));

  Finger::SendEvent("a");
  EXPECT_EQ(log, "+a-a+b");
  EXPECT_TRUE(Finger::IsCompleted("a"));
  EXPECT_TRUE(Finger::IsFingerActive("b"));
  Step();
  EXPECT_FALSE(Exists("a")) << "a done hand is gone";

  PlayerData::Save();
  Restart();
  eng::Runtime::Get().Reset();
  log.clear();
  BuildChain();
  Step();
  EXPECT_EQ(log, "-a+b") << "a done hand is removed at once, runs its end actions and shows the next";
  EXPECT_TRUE(Finger::IsFingerActive("b"));
  EXPECT_FALSE(Exists("a"));
  EXPECT_EQ(Finger::ActiveCount(), 1);
}

TEST_F(Fingers, AButtonHandShowsWhileTheButtonCanBePressedAndGoesAfterItsClicks) {
  eng::Screen::SetSize(1080, 1920);
  eng::Button* button = nullptr;
  Finger* hand = nullptr;
  FingerButtonActivator* activator = nullptr;
  {
    eng::ConstructionScope scope;
    eng::CreateEventSystem();
    eng::Canvas* canvas = eng::CreateCanvas("Canvas");
    button = eng::CreateButton(canvas->transform(), "Play", "Play");
    eng::RectOf(button->gameObject())->Stretch();
    hand = Hand("play");
    activator = canvas->gameObject()->AddComponent<FingerButtonActivator>();
    activator->fingerEventId = "play";
    activator->TargetFinger = hand->gameObject();
    activator->DeactivateWhenClicked = button;
    activator->ClickCountToDeactivate = 2;
  }
  // The activator is expected to be destroyed during the test. The Ref can be asked about that
  // afterwards, where the raw pointer would dangle.
  eng::Ref<FingerButtonActivator> activatorRef(activator);
  // Press and release are queued in separate frames so that the button sees a full click. The
  // point is the centre of the 1080 by 1920 screen, which the stretched button covers.
  auto tap = [] {
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(540.0f, 960.0f));
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, eng::Vec2(540.0f, 960.0f));
    Step();
  };
  Step();
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  button->SetInteractable(false);
  Step();
  EXPECT_FALSE(hand->gameObject()->activeSelf()) << "hidden while the button cannot be pressed";
  button->SetInteractable(true);
  Step();
  EXPECT_TRUE(hand->gameObject()->activeSelf());

  tap();
  EXPECT_FALSE(Finger::IsCompleted("play")) << "two clicks are asked for";
  tap();
  EXPECT_TRUE(Finger::IsCompleted("play"));
  Step(2);
  EXPECT_FALSE(Exists("play"));
  EXPECT_FALSE(activatorRef) << "with its hand gone the activator removes itself";
}

TEST_F(Fingers, AnActivatorShowsItsHandWhileItsObjectIsActive) {
  eng::GameObject* trigger = nullptr;
  Finger* hand = nullptr;
  {
    eng::ConstructionScope scope;
    trigger = eng::NewGameObject("Trigger");
    trigger->SetActive(false);
    hand = Hand("look");
    auto* activator = eng::NewGameObject("Activator")->AddComponent<FingerActivator>();
    activator->TargetFinger = hand->gameObject();
    activator->ActivateWhenActiveObject = trigger;
  }
  Step();
  // The hand was created active, so it is the activator that hid it, as the trigger is off.
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  trigger->SetActive(true);
  Step();
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  EXPECT_TRUE(Finger::IsFingerActive("look"));
}

TEST_F(Fingers, SelectablesOfOneHandShareTheCountOfTheFirst) {
  FingerSelectable* first = nullptr;
  FingerSelectable* second = nullptr;
  {
    eng::ConstructionScope scope;
    // The first selectable asks for 3 taps and the second for 1, so the shared count shows whose
    // value was taken.
    for (int taps : {3, 1}) {
      auto* selectable = eng::NewGameObject("Tree")->AddComponent<FingerSelectable>();
      selectable->fingerEventId = "chop";
      selectable->count = taps;
      (first ? second : first) = selectable;
    }
  }
  Step();
  EXPECT_EQ(FingerSelectable::tapCounts["chop"], 3);
  first->OnSelected();
  EXPECT_EQ(FingerSelectable::tapCounts["chop"], 3) << "no hand yet: the tap does not count";

  // From here on the hand exists and taps count: one on the first selectable and two on the second
  // bring the shared 3 down to 0. After two taps, one is still owed, although the second
  // selectable alone asked for just 1.
  Hand("chop");
  first->OnSelected();
  second->OnSelected();
  EXPECT_FALSE(Finger::IsCompleted("chop"));
  second->OnSelected();
  EXPECT_TRUE(Finger::IsCompleted("chop"));
  EXPECT_FALSE(Finger::IsFingerActive("chop"));
}

}  // namespace

// The persistent host: pause and quit relay (not before the end of its first frame), routines
// that outlive scenes, and re-creation after the host is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "game/core/scene_attachment.h"

namespace {

using game::SceneAttachment;
using testing_support::EngineTest;

// Log shared by the listeners in this file. Tests register listeners with the host, post a
// notification or quit, run frames with Step and compare the log with the expected order. It is
// global so that lambdas without captures can write to it, and the fixture empties it before each
// test.
std::vector<std::string> g_calls;

// Registered as an object plus a member function; the label shows which object was called.
struct PauseListener {
  std::string label;
  void OnPause(bool paused) { g_calls.push_back(label + (paused ? ":paused" : ":resumed")); }
};

class SceneAttachmentTest : public EngineTest {
 protected:
  // Registers the scenes once for the whole suite. Tests load them by number or by name, so both
  // must match the calls below.
  static void SetUpTestSuite() {
    eng::SceneManager::Register("HostSceneA", 960, [](eng::Scene&) { eng::NewGameObject("a"); });
    eng::SceneManager::Register("HostSceneB", 961, [](eng::Scene&) { eng::NewGameObject("b"); });
  }
  void SetUp() override {
    EngineTest::SetUp();
    g_calls.clear();
  }
  // Only posts the notification; the tests run a Step before they look for its effect.
  static void Post(eng::AppNotification n) { eng::Runtime::Get().PostNotification(n); }
};

// The host's first frame is the Step that carries the pause. That pause is dropped and not kept
// for later: after the second Step the log holds the resume alone.
TEST_F(SceneAttachmentTest, PauseInTheHostsFirstFrameReachesNobody) {
  SceneAttachment::ListenPause([](bool paused) { g_calls.push_back(paused ? "paused" : "resumed"); });
  Post(eng::AppNotification::Pause);
  Step();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(SceneAttachment::GetInstance()->booted());
  Post(eng::AppNotification::Resume);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"resumed"}));
}

TEST_F(SceneAttachmentTest, ListenersRunInOrderAndRemovalTakesTheFirstMatch) {
  PauseListener a{"a"}, b{"b"};
  SceneAttachment::ListenPause(&a, &PauseListener::OnPause);
  SceneAttachment::ListenPause(&b, &PauseListener::OnPause);
  SceneAttachment::ListenPause(&a, &PauseListener::OnPause);
  Step();
  // Takes out the first of the two entries for a, so the order a, b, a becomes b, a.
  SceneAttachment::RemovePause(&a, &PauseListener::OnPause);
  // Same member function but another object: a removal has to match both, so this one changes
  // nothing.
  PauseListener absent{"x"};
  SceneAttachment::RemovePause(&absent, &PauseListener::OnPause);
  Post(eng::AppNotification::Pause);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:paused", "a:paused"}));
}

// Registers its listener and quits within one Update, which leaves the host no complete frame in
// between.
struct QuitDuringUpdate : eng::Component {
  void Update() override {
    SceneAttachment::ListenQuit([] { g_calls.push_back("quit"); });
    eng::Application::Quit();
  }
};

TEST_F(SceneAttachmentTest, QuitIsRelayedOnlyOnceTheHostHasBooted) {
  // The host is created in the frame that quits: it has not started, so it relays nothing.
  eng::NewGameObject("quitter")->AddComponent<QuitDuringUpdate>();
  Step();
  EXPECT_TRUE(g_calls.empty());

  // Clears away the quitter and its listener; otherwise the log could hold more than the one
  // expected entry.
  eng::Runtime::Get().Reset();
  SceneAttachment::ListenQuit([] { g_calls.push_back("quit"); });
  // Gives the new host the frame it needs to boot before the quit is requested.
  Step();
  eng::Application::Quit();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"quit"}));
}

// Stops routines both before the host's first frame has ended and after it. Neither call may keep
// the host from booting or cut off its pause relay.
TEST_F(SceneAttachmentTest, StoppingHostRoutinesInTheFirstFrameDoesNotSilenceTheHost) {
  SceneAttachment::ListenPause([](bool) { g_calls.push_back("pause"); });
  SceneAttachment::StopCoroutines();
  Step();
  SceneAttachment::StopCoroutines();
  Post(eng::AppNotification::Pause);
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"pause"}));
}

// Counts before it waits, so the counter is already 1 when the first step has run and grows by one
// per frame up to the limit. The counter is held by pointer and must outlive the routine.
eng::Coroutine CountFrames(int frames, int* counter) {
  for (int i = 0; i < frames; ++i) {
    ++*counter;
    co_await eng::NextFrame();
  }
}

TEST_F(SceneAttachmentTest, HostRoutinesOutliveTheSceneThatStartedThem) {
  eng::Runtime::Get().LoadSceneNow(960);
  int ticks = 0, other = 0;
  eng::CoroutineHandle forever = SceneAttachment::AttachCoroutine(CountFrames(1000, &ticks));
  SceneAttachment::AttachCoroutine(CountFrames(1000, &other));
  eng::SceneManager::LoadScene("HostSceneB");
  Step(3);
  // One count when the routine is attached plus three frames, with the change to the second scene
  // in between.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(SceneAttachment::GetInstance()->gameObject()->name, SceneAttachment::GAME_OBJECT_NAME);

  // Stops only the routine behind this handle: the other one goes on from 4 to 6 in the next two
  // frames.
  SceneAttachment::StopOneCoroutine(forever);
  Step(2);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(other, 6);
  SceneAttachment::StopCoroutines();
  Step();
  EXPECT_EQ(other, 6);
}

// Waits in a routine of its own component for work that runs on the host, so each side can be
// stopped without the other.
struct Waiter : eng::Component {
  int* work = nullptr;
  bool resumed = false;
  eng::Coroutine Run() {
    co_await SceneAttachment::WaitCoroutine(CountFrames(3, work));
    resumed = true;
  }
};

TEST_F(SceneAttachmentTest, WaitCoroutineWaitsForWorkThatRunsOnTheHost) {
  int work = 0;
  auto* waiter = eng::NewGameObject("waiter")->AddComponent<Waiter>();
  waiter->work = &work;
  waiter->StartCoroutine(waiter->Run());
  EXPECT_EQ(work, 1) << "the work starts at the wrapper's first step";
  // The work reaches 3 after these two frames but is still in its last wait; it can end, and
  // release the waiter, only in a later frame.
  Step(2);
  EXPECT_FALSE(waiter->resumed);
  Step(2);
  EXPECT_TRUE(waiter->resumed);

  // Stopping the waiting side (its object goes) leaves the work on the host running.
  int more = 0;
  auto* quitter = eng::NewGameObject("quitter")->AddComponent<Waiter>();
  quitter->work = &more;
  quitter->StartCoroutine(quitter->Run());
  // The work has counted once by now; two more frames bring it to 3 although the object that
  // waited is gone.
  eng::Destroy(quitter->gameObject());
  Step(2);
  EXPECT_EQ(more, 3);

  // Work ended early on the host (StopCoroutines at a scene change) releases the waiter at once.
  int cut = 0;
  auto* early = eng::NewGameObject("early")->AddComponent<Waiter>();
  early->work = &cut;
  early->StartCoroutine(early->Run());
  SceneAttachment::StopCoroutines();
  Step(2);
  // Still 1, because the work was stopped before its second count, and yet the waiter went on.
  EXPECT_EQ(cut, 1);
  EXPECT_TRUE(early->resumed);
}

TEST_F(SceneAttachmentTest, AGoneHostIsCreatedAgainButHasInstanceNeverCreatesOne) {
  EXPECT_FALSE(SceneAttachment::HasInstance());
  // Asked a second time to show that the first question did not create a host.
  EXPECT_FALSE(SceneAttachment::HasInstance());
  SceneAttachment* first = SceneAttachment::GetInstance();
  EXPECT_TRUE(SceneAttachment::HasInstance());
  EXPECT_EQ(SceneAttachment::GetInstance(), first);
  eng::Destroy(first->gameObject());
  // The destruction is complete once this frame has run.
  Step();
  EXPECT_FALSE(SceneAttachment::HasInstance());
  SceneAttachment* second = SceneAttachment::GetInstance();
  // Checked for null only, since the new component might be given the address of the old one.
  EXPECT_NE(second, nullptr);
  EXPECT_TRUE(SceneAttachment::HasInstance());
}

}  // namespace

// Routine waits and their ends: frames, scaled and real seconds, end of frame, conditions,
// nesting, stopping (also from inside) and the owner's destruction or deactivation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using testing_support::EngineTest;

// Starts small coroutines on a host component, advances frames with Step and compares what they
// recorded. StartCoroutine runs a routine at once up to its first unmet wait; after that the
// scheduler resumes it during later steps. Results arrive in counters, flags or the host's trace,
// whose order shows when each part ran. The later tests cover the ways a routine ends early or is
// refused: stopping it, or deactivating or destroying its owner.
struct Host : eng::Component {
  // Compared as a whole in many checks, so an extra or early entry fails as surely as a missing
  // one.
  std::vector<std::string> trace;
};

class Routines : public EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = eng::NewGameObject("host")->AddComponent<Host>();
  }
  uint64_t frame() const { return eng::Time::frameCount; }
};

TEST_F(Routines, StartRunsToTheFirstSuspensionThenOncePerFrame) {
  std::vector<uint64_t> frames;
  // This lambda may capture by reference because r stays alive until the test ends. A coroutine
  // does not keep its closure alive, so routines started from temporary lambdas take what they
  // need as parameters instead.
  auto r = [&]() -> eng::Coroutine {
    frames.push_back(frame());
    co_await eng::NextFrame();
    frames.push_back(frame());
    co_await eng::NextFrame();
    frames.push_back(frame());
  };
  Step();
  host->StartCoroutine(r());
  EXPECT_EQ(frames, (std::vector<uint64_t>{1}));
  // One step more than the two waits need, to show that a finished routine is not resumed again.
  Step(3);
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(Routines, SecondsFollowScaledTimeAndRealSecondsIgnoreIt) {
  bool scaledDone = false, realDone = false;
  // The pointer is a parameter and so is copied into the coroutine's own frame; a capture would
  // dangle once this temporary lambda is gone.
  host->StartCoroutine([](bool* d) -> eng::Coroutine {
    co_await eng::Seconds(0.5);
    *d = true;
  }(&scaledDone));
  host->StartCoroutine([](bool* d) -> eng::Coroutine {
    co_await eng::RealSeconds(0.5);
    *d = true;
  }(&realDone));
  eng::Time::timeScale = 0.0f;
  Step(40);  // 0.67 s of real time, none of game time
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  eng::Time::timeScale = 1.0f;
  // 29 frames are 0.483 s and the next two make 0.517 s. Checking on either side of 0.5 s avoids
  // depending on rounding at frame 30.
  Step(29);
  EXPECT_FALSE(scaledDone);
  Step(2);
  EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateAndDestructions) {
  struct Late : eng::Component {
    // Points at the host's trace, so both components write into one ordered list.
    std::vector<std::string>* trace;
    void LateUpdate() override { trace->push_back("late"); }
  };
  auto* late = eng::NewGameObject("late")->AddComponent<Late>();
  late->trace = &host->trace;
  Step();
  eng::Ref<eng::GameObject> doomed(eng::NewGameObject("doomed"));
  // The object is destroyed later in the frame, and the routine must wake after that has happened.
  eng::Destroy(doomed.Get());
  host->StartCoroutine([](Host* h, eng::Ref<eng::GameObject>* d) -> eng::Coroutine {
    co_await eng::EndOfFrame();
    h->trace.push_back(*d ? "eof:doomed-live" : "eof:doomed-gone");
    co_await eng::EndOfFrame();
    h->trace.push_back("eof2");
  }(host, &doomed));
  Step();
  // The first "late" is from the step before the routine started. The absence of "eof2" shows that
  // a second EndOfFrame waits for the next frame instead of resuming in the same pass.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"late", "late", "eof:doomed-gone"}));
  Step();
  EXPECT_EQ(host->trace.back(), "eof2");
}

TEST_F(Routines, ConditionWaitsTestAtOnceThenOncePerFrame) {
  int checks = 0;
  bool flag = true;
  bool passed = false;
  host->StartCoroutine([](int* c, bool* f, bool* p) -> eng::Coroutine {
    // Copies only raw pointers, which need no destruction, so the condition may be written inline
    // in the co_await.
    co_await eng::Until([=] {
      ++*c;
      return *f;
    });
    *p = true;
  }(&checks, &flag, &passed));
  EXPECT_TRUE(passed);  // already true: no frame passes
  EXPECT_EQ(checks, 1);

  flag = false;
  passed = false;
  checks = 0;
  host->StartCoroutine([](int* c, bool* f, bool* p) -> eng::Coroutine {
    // While is the inverse of Until: it waits as long as the condition holds, here while the flag
    // is false.
    co_await eng::While([=] {
      ++*c;
      return !*f;
    });
    *p = true;
  }(&checks, &flag, &passed));
  Step(3);
  EXPECT_FALSE(passed);
  // One test when the routine starts and one in each of the three frames.
  EXPECT_EQ(checks, 4);
  flag = true;
  Step();
  EXPECT_TRUE(passed);
}

eng::Coroutine Inner(std::vector<std::string>* trace) {
  trace->push_back("inner:start");
  co_await eng::NextFrame();
  trace->push_back("inner:end");
}

eng::Coroutine Outer(std::vector<std::string>* trace) {
  trace->push_back("outer:start");
  // The nested routine starts within the same call, so "inner:start" is recorded before
  // StartCoroutine returns.
  co_await Inner(trace);
  trace->push_back("outer:after");
  co_await eng::NextFrame();
  trace->push_back("outer:end");
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterContinues) {
  host->StartCoroutine(Outer(&host->trace));
  EXPECT_EQ(host->trace, (std::vector<std::string>{"outer:start", "inner:start"}));
  Step();
  // The outer routine goes on in the very frame the inner one ends; nesting costs no extra frame.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"outer:start", "inner:start", "inner:end", "outer:after"}));
  Step();
  EXPECT_EQ(host->trace.back(), "outer:end");
  EXPECT_EQ(eng::Runtime::Get().scheduler().RunningCount(), 0u);
}

TEST_F(Routines, StoppingTheOuterStopsTheNestedOne) {
  eng::CoroutineHandle h = host->StartCoroutine(Outer(&host->trace));
  host->StopCoroutine(h);
  Step(3);
  // The handle belongs to the outer routine, yet the inner one, which was the one waiting, does
  // not resume either.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"outer:start", "inner:start"}));
  EXPECT_FALSE(eng::Runtime::Get().scheduler().IsRunning(h));
}

TEST_F(Routines, StoppedFromInsideFinishesTheCurrentStepOnly) {
  eng::CoroutineHandle self;
  self = host->StartCoroutine([](Host* h, eng::CoroutineHandle* me) -> eng::Coroutine {
    // self is assigned only when StartCoroutine returns, so the routine must wait a frame before
    // reading it; in its first step the handle would still be empty.
    co_await eng::NextFrame();
    // Stopping does not unwind the running step: the code goes on to its next co_await and is
    // never resumed from there.
    h->StopCoroutine(*me);
    h->trace.push_back("after-stop");
    co_await eng::NextFrame();
    h->trace.push_back("never");
  }(host, &self));
  Step(3);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"after-stop"}));
}

TEST_F(Routines, OwnerDestroyedOrDeactivatedStopsButDisabledDoesNot) {
  int ticks = 0;
  // Endless, so only a stop from outside can hold the count still.
  auto counter = [](int* t) -> eng::Coroutine {
    for (;;) {
      ++*t;
      co_await eng::NextFrame();
    }
  };
  host->StartCoroutine(counter(&ticks));
  host->SetEnabled(false);
  Step(2);
  // One tick at the start and one for each of the two frames.
  EXPECT_EQ(ticks, 3);  // disabling the component alone keeps it going
  host->gameObject()->SetActive(false);
  // Activated again before any frame passes, so the unchanged count shows that the routine was
  // ended, not just paused.
  host->gameObject()->SetActive(true);
  Step(2);
  EXPECT_EQ(ticks, 3);  // deactivation stopped it for good

  host->StartCoroutine(counter(&ticks));
  eng::Destroy(host->gameObject());
  Step(2);
  // The new routine ticks once on starting, from 3 to 4, and the destruction stops it before its
  // next turn.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(eng::Runtime::Get().scheduler().RunningCount(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
  host->gameObject()->SetActive(false);
  eng::LogCapture log;
  bool ran = false;
  auto h = host->StartCoroutine([](bool* r) -> eng::Coroutine {
    *r = true;
    co_return;
  }(&ran));
  EXPECT_FALSE(h);
  // The refusal comes before the body runs, so not even the part ahead of a first wait is
  // executed.
  EXPECT_FALSE(ran);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

// Storage of a torn-down component lives to the end of the frame; a routine started on it then
// must be refused, or it would outlive the component.
TEST_F(Routines, StartingOnADestroyedComponentIsRefused) {
  struct Parent : eng::Component {
    std::function<void()> onDestroy;
    void OnDestroy() override { onDestroy(); }
  };
  // Counts before its first wait, so zero steps at the end proves that neither attempt ran at all.
  auto forever = [](int* steps) -> eng::Coroutine {
    for (;;) {
      ++*steps;
      co_await eng::NextFrame();
    }
  };
  int steps = 0;
  eng::CoroutineHandle fromTeardown, afterDestroy;
  auto* parent = eng::NewGameObject("parent")->AddComponent<Parent>();
  auto* child = eng::NewGameObject("child", parent->transform())->AddComponent<Host>();
  // Children are torn down first: the child is gone when the parent's OnDestroy runs.
  parent->onDestroy = [&] { fromTeardown = child->StartCoroutine(forever(&steps)); };
  Step();
  eng::Destroy(parent->gameObject());
  // Only the host is used after this, within the same frame, while its storage still exists.
  eng::Destroy(host);
  afterDestroy = host->StartCoroutine(forever(&steps));
  // The parent's OnDestroy runs during these steps and makes the first attempt, so its handle can
  // be checked only afterwards.
  Step(3);
  EXPECT_FALSE(fromTeardown);
  EXPECT_FALSE(afterDestroy);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(eng::Runtime::Get().scheduler().RunningCount(), 0u);
}

}  // namespace

namespace {

// A condition with a capture that owns something keeps the right count across the wait (it is
// named before the co_await, as the engine requires of such conditions).
TEST_F(Routines, NamedConditionsKeepTheirCapturesAlive) {
  auto flag = std::make_shared<bool>(false);
  std::weak_ptr<bool> watch = flag;
  host->StartCoroutine([](std::shared_ptr<bool> f) -> eng::Coroutine {
    // As a named local, the condition lives in the coroutine's frame for the whole wait and keeps
    // its share of the flag.
    auto ready = [f] { return *f; };
    co_await eng::Until(ready);
  }(flag));
  EXPECT_EQ(flag.use_count(), 4);  // ours, the routine's argument, the named condition, its copy in the wait
  *flag = true;
  Step();
  // The finished routine releases its argument, the named condition and the wait's copy, taking
  // the count from 4 to 1.
  EXPECT_EQ(flag.use_count(), 1);
  // A capture that owns something makes a condition unfit for inline use, while a raw pointer does
  // not; this is checked at compile time.
  static_assert(!eng::kSafeInlineCondition<decltype([f = std::shared_ptr<int>()] { return true; })>);
  static_assert(eng::kSafeInlineCondition<decltype([p = static_cast<int*>(nullptr)] { return p; })>);
}

}  // namespace

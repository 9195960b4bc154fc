// Animator: triggers and bools, transitions, state hooks, inactive objects, pausing; and the
// Animation clip player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using testing_support::EngineTest;

// Idle <-> Run on the "Run" bool; "Attack" from Idle for 0.5 s; "Death" from any state;
// "Hit" is only listened to while attacking. Every hook appends to `log`.
struct Creature {
  // Shared ownership lets each animator hold the same controller, and lets a copied animator be
  // compared with its original by pointer.
  std::shared_ptr<eng::AnimatorController> controller = std::make_shared<eng::AnimatorController>("Creature");
  std::vector<std::string> log;

  Creature() {
    controller->AddTrigger("Attack");
    controller->AddTrigger("Hit");
    controller->AddTrigger("Death");
    controller->AddBool("Run");
    // Idle is added first, which makes it the default state that the tests expect after the first
    // step.
    for (const char* state : {"Idle", "Run", "Attack", "Staggered", "Dead"}) {
      std::string s = state;
      // The hooks capture this, so the Creature must stay in place and outlive every animator
      // step. As a fixture member it does: TearDown resets the world before the members are
      // destroyed.
      controller->AddState(s)
          .OnEnter([this, s](eng::Animator&) { log.push_back(s + ".enter"); })
          .OnExit([this, s](eng::Animator&) { log.push_back(s + ".exit"); });
    }
    controller->AddTransition("Idle", "Run").WhenBool("Run", true);
    controller->AddTransition("Run", "Idle").WhenBool("Run", false);
    controller->AddTransition("Idle", "Attack").WhenTrigger("Attack");
    controller->AddTransition("Attack", "Staggered").WhenTrigger("Hit");
    // The two timed exits need no parameter, so Attack and Staggered fall back to Idle by
    // themselves unless a trigger moves them on first.
    controller->AddTransition("Attack", "Idle").AfterSeconds(0.5f);
    controller->AddTransition("Staggered", "Idle").AfterSeconds(0.1f);
    controller->AddAnyStateTransition("Dead").WhenTrigger("Death");
  }
};

class AnimatorTest : public EngineTest {
 protected:
  // Every animator made here shares the fixture's controller, so their hooks would all write to
  // the same log.
  eng::Animator* Make() {
    auto* go = eng::NewGameObject("Creature");
    auto* a = go->AddComponent<eng::Animator>();
    a->controller = creature.controller;
    return a;
  }
  Creature creature;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAtItsFirstStep) {
  eng::Animator* a = Make();
  // -1 means that no state has been entered: adding the component and assigning the controller run
  // no hook, and the first step does.
  EXPECT_EQ(a->currentState(), -1);
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(creature.log, std::vector<std::string>{"Idle.enter"});
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
  eng::Animator* a = Make();
  Step();
  a->SetTrigger("Hit");  // nothing listens to it in Idle
  Step(5);
  EXPECT_TRUE(a->GetTrigger("Hit"));
  EXPECT_TRUE(a->IsInState("Idle"));

  a->SetTrigger("Attack");
  Step();
  // One step takes one transition: the pending Hit could already leave Attack, but it has to wait
  // for the next step.
  EXPECT_TRUE(a->IsInState("Attack"));
  EXPECT_FALSE(a->GetTrigger("Attack"));
  Step();  // the old "Hit" is consumed as soon as a transition can use it
  EXPECT_TRUE(a->IsInState("Staggered"));
  EXPECT_FALSE(a->GetTrigger("Hit"));

  // Staggered lasts 0.1 s, so 0.2 s brings the animator back to Idle without a trigger.
  StepSeconds(0.2);
  EXPECT_TRUE(a->IsInState("Idle"));
  a->SetTrigger("Attack");
  a->ResetTrigger("Attack");
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, BoolsHoldUntilChanged) {
  eng::Animator* a = Make();
  a->SetBool("Run", true);
  // The first step enters Idle, and the second takes the transition to Run.
  Step(2);
  EXPECT_TRUE(a->IsInState("Run"));
  EXPECT_TRUE(a->GetBool("Run"));
  // Unlike a trigger, the bool is not consumed by the transition it allowed, so further steps stay
  // in Run.
  Step(3);
  EXPECT_TRUE(a->IsInState("Run"));
  a->SetBool("Run", false);
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, ExitTimeAndHooksRunInOrder) {
  eng::Animator* a = Make();
  Step();
  a->SetTrigger("Attack");
  Step();
  // Cleared after Attack is entered, so the final comparison covers only the way out of it.
  creature.log.clear();
  // 0.45 s is just short of the 0.5 s exit and the next 0.1 s passes it, so the two checks bracket
  // the exit time.
  StepSeconds(0.45);
  EXPECT_TRUE(a->IsInState("Attack"));
  EXPECT_GT(a->stateTime(), 0.45f);
  StepSeconds(0.1);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_EQ(creature.log, (std::vector<std::string>{"Attack.exit", "Idle.enter"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndRestartOnlyOnTriggers) {
  eng::Animator* a = Make();
  // Death is set from Run, which has no Death transition of its own, so only the any-state
  // transition can lead to Dead.
  a->SetBool("Run", true);
  Step(2);
  a->SetTrigger("Death");
  Step();
  EXPECT_TRUE(a->IsInState("Dead"));
  creature.log.clear();
  // Being in Dead with no trigger set must not re-enter it, or the any-state transition would fire
  // on every step.
  Step(3);
  EXPECT_TRUE(creature.log.empty());
  a->SetTrigger("Death");  // into the current state: restarts it once
  // The restart consumes the trigger, so three steps log a single exit and enter pair.
  Step(3);
  EXPECT_EQ(creature.log, (std::vector<std::string>{"Dead.exit", "Dead.enter"}));
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredWithOneWarningEach) {
  eng::Animator* a = Make();
  Step();
  eng::LogCapture log;
  a->SetTrigger("Jump");
  a->SetTrigger("Jump");
  a->SetBool("Attack", true);  // a trigger, not a bool
  EXPECT_FALSE(a->GetBool("Fly"));
  // The three warnings are one for Jump despite two calls, one for Attack used as a bool, and one
  // for Fly.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "controller 'Creature' has no trigger 'Jump'"));
  // The mistyped SetBool must not leave the trigger of the same name set, or the next step would
  // start an attack.
  EXPECT_FALSE(a->GetTrigger("Attack"));
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));

  eng::Animator* bare = eng::NewGameObject("Bare")->AddComponent<eng::Animator>();
  bare->SetTrigger("Attack");  // no controller at all: nothing to do
  Step();
  EXPECT_EQ(bare->currentState(), -1);
}

TEST_F(AnimatorTest, WritesWhileInactiveAreDroppedAndActivationRestarts) {
  eng::Animator* a = Make();
  a->SetBool("Run", true);
  Step(2);
  ASSERT_TRUE(a->IsInState("Run"));
  a->gameObject()->SetActive(false);
  a->SetTrigger("Death");  // e.g. set just before the object is shown again
  // Run was already true before the object was hidden, so the later check covers both the old
  // value and this write.
  a->SetBool("Run", true);
  creature.log.clear();
  a->gameObject()->SetActive(true);
  EXPECT_FALSE(a->GetTrigger("Death"));
  EXPECT_FALSE(a->GetBool("Run"));
  Step();
  EXPECT_TRUE(a->IsInState("Idle"));
  // The log was cleared while the object was inactive, so a lone Idle.enter shows a fresh start in
  // the default state and no late exit from Run.
  EXPECT_EQ(creature.log, std::vector<std::string>{"Idle.enter"});

  // The same under an inactive parent.
  auto* parent = eng::NewGameObject("Parent");
  // The animator's own object stays active here; only its parent is switched off, which must drop
  // writes just the same.
  a->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  a->SetTrigger("Attack");
  parent->SetActive(true);
  // Two steps are needed: the first enters Idle, and the second would take Attack if the trigger
  // had survived.
  Step(2);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, DisablingPausesAndKeepsParameters) {
  eng::Animator* a = Make();
  Step();
  a->SetTrigger("Attack");
  Step();
  const float t = a->stateTime();
  // Disabling the component, unlike deactivating its object, keeps the current state and its time.
  // The 1 s wait is twice the attack's length, so a clock that kept running would have left
  // Attack.
  a->SetEnabled(false);
  StepSeconds(1.0);
  EXPECT_TRUE(a->IsInState("Attack"));
  // Compared exactly, since a paused animator must add nothing at all to its time.
  EXPECT_EQ(a->stateTime(), t);
  a->SetTrigger("Hit");  // kept while paused
  a->SetEnabled(true);
  Step();
  EXPECT_TRUE(a->IsInState("Staggered"));
}

// Set in the Update of a component created after the animator, read in LateUpdate.
class Driver : public eng::Component {
 public:
  eng::Animator* animator = nullptr;
  std::string seenInLate;
  void Update() override { animator->SetTrigger("Attack"); }
  void LateUpdate() override { seenInLate = animator->currentStateName(); }
};

TEST_F(AnimatorTest, StepsBetweenUpdateAndLateUpdate) {
  eng::Animator* a = Make();
  Step();
  auto* d = eng::NewGameObject("Driver")->AddComponent<Driver>();
  // Must be set before the first step that runs Update, which uses the pointer unchecked.
  d->animator = a;
  Step(2);  // Start, then the first Update
  // Had the animator stepped as part of the ordinary updates, it would have run before the younger
  // Driver set the trigger, and LateUpdate would still have seen Idle.
  EXPECT_EQ(d->seenInLate, "Attack");
}

TEST_F(AnimatorTest, SpeedScalesTimeAndCopiesStartAfresh) {
  eng::Animator* a = Make();
  a->speed = 2.0f;
  Step();
  a->SetTrigger("Attack");
  Step();
  StepSeconds(0.3);  // 0.6 s of animation: past the 0.5 s attack
  EXPECT_TRUE(a->IsInState("Idle"));

  // The copy takes over the settings, controller and speed, but not the running state, so it
  // begins at -1 although the original is in Idle.
  eng::GameObject* copy = eng::Instantiate(a->gameObject());
  auto* c = copy->GetComponent<eng::Animator>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->controller, a->controller);
  EXPECT_EQ(c->speed, 2.0f);
  EXPECT_EQ(c->currentState(), -1);
  Step();
  EXPECT_TRUE(c->IsInState("Idle"));
}

// Needs no engine world, because the controller checks its transitions as they are added.
TEST(AnimatorController, TransitionsNamingMissingThingsAreReportedAndNeverTaken) {
  eng::LogCapture log;
  eng::AnimatorController c("Broken");
  c.AddTrigger("Go");
  c.AddState("A");
  c.AddState("B");
  // The condition is chained onto a transition whose target is missing, so AddTransition must
  // return something usable even when it refuses.
  c.AddTransition("A", "Nowhere").WhenTrigger("Go");
  c.AddTransition("Nowhere", "B");
  c.AddTransition("A", "B").WhenTrigger("Stop");
  c.AddTransition("A", "B").WhenBool("Go", true);  // a trigger used as a bool
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "'Broken': transition A -> Nowhere"));
  // Index 0 is A, the first state added. Each of the four bad transitions logs one error and none
  // is kept, not even those between two real states.
  EXPECT_TRUE(c.TransitionsFrom(0).empty());
  EXPECT_TRUE(c.anyStateTransitions().empty());
}

// Gives the clip player's tests their own suite name on the same fresh world.
class AnimationPlayer : public EngineTest {};

TEST_F(AnimationPlayer, PlayRestartsTheNamedClipAndStopsTheOthers) {
  auto* go = eng::NewGameObject("Walker");
  auto* anim = go->AddComponent<eng::Animation>();
  std::vector<std::string> samples;
  anim->AddClip("run", 0.5f, true, [&](eng::Animation&, float t) { samples.push_back("run@" + std::to_string(t)); });
  anim->AddClip("wave", 0.1f, false, [&](eng::Animation&, float t) { samples.push_back("wave@" + std::to_string(t)); });

  EXPECT_TRUE(anim->Play("run"));
  // Play samples the pose at time 0 at once, before any frame has been stepped.
  EXPECT_EQ(samples.back(), "run@0.000000");
  StepSeconds(0.6);
  EXPECT_TRUE(anim->IsPlaying("run"));
  // 0.6 s into a looping 0.5 s clip leaves 0.1 s.
  EXPECT_NEAR(anim->time(), 0.1f, 1e-3f);  // wrapped

  EXPECT_TRUE(anim->Play("wave"));
  EXPECT_FALSE(anim->IsPlaying("run"));
  // Twice the clip's length, so the last sample shows that time is held at the end of a one-shot
  // and does not run past it.
  StepSeconds(0.2);
  EXPECT_FALSE(anim->isPlaying());  // a one-shot ends on its last pose
  EXPECT_EQ(samples.back(), "wave@0.100000");

  eng::LogCapture log;
  EXPECT_FALSE(anim->Play("fly"));
  EXPECT_FALSE(anim->Play("fly"));
  // A missing clip is reported once per name, though both calls return false.
  EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(AnimationPlayer, InactivePlayersDoNotAdvance) {
  auto* go = eng::NewGameObject("Walker");
  auto* anim = go->AddComponent<eng::Animation>();
  // A clip may have no sampling function; its time still runs.
  anim->AddClip("run", 1.0f, true, nullptr);
  anim->Play("run");
  Step(6);
  const float t = anim->time();
  go->SetActive(false);
  Step(30);
  EXPECT_EQ(anim->time(), t);
  go->SetActive(true);
  Step(6);
  // Six active frames add 0.1 s. Had the 30 inactive frames counted, they would have added another
  // 0.5 s.
  EXPECT_NEAR(anim->time(), t + 0.1f, 1e-4f);
}

}  // namespace

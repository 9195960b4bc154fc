// Easing curves against the standard formulas, and tween timing, ownership and cancellation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

using testing_support::EngineTest;

TEST(Easing, CurvesMatchTheStandardFormulas) {
  const double s = 1.70158;
  struct Case {
    eng::Ease ease;
    double (*f)(double);
  };
  static const Case cases[] = {
      {eng::Ease::Linear, [](double t) { return t; }},
      {eng::Ease::InQuad, [](double t) { return t * t; }},
      {eng::Ease::OutQuad, [](double t) { return t * (2 - t); }},
      {eng::Ease::InCubic, [](double t) { return t * t * t; }},
      {eng::Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
      {eng::Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - 8 * std::pow(t - 1, 4); }},
      {eng::Ease::InExpo, [](double t) { return std::pow(2, 10 * (t - 1)); }},
      {eng::Ease::OutExpo, [](double t) { return 1 - std::pow(2, -10 * t); }},
      {eng::Ease::InOutExpo,
       [](double t) { return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2; }},
      {eng::Ease::InOutCirc,
       [](double t) { return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(2 * t - 2, 2)) + 1) / 2; }},
      {eng::Ease::InBack, [](double t) { return t * t * ((1.70158 + 1) * t - 1.70158); }},
      {eng::Ease::OutBack, [](double t) { double u = t - 1; return u * u * ((1.70158 + 1) * u + 1.70158) + 1; }},
  };
  (void)s;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(eng::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(eng::Evaluate(c.ease, 1.0f), 1.0f);
    for (double t : {0.1, 0.25, 0.5, 0.7, 0.9}) EXPECT_NEAR(eng::Evaluate(c.ease, static_cast<float>(t)), c.f(t), 1e-5);
  }
  // The back curves overshoot and are not clamped.
  EXPECT_LT(eng::Evaluate(eng::Ease::InBack, 0.3f), 0.0f);
  EXPECT_GT(eng::Evaluate(eng::Ease::OutBack, 0.7f), 1.0f);
}

class Tweens : public EngineTest {
 protected:
  eng::GameObject* go = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    go = eng::NewGameObject("target");
  }
};

TEST_F(Tweens, FirstAdvanceIsNextFrameAndEndValueIsExact) {
  std::vector<float> values;
  bool done = false;
  eng::Tween::Value(go, 0.1f, 0.7f, 0.1f).setEase(eng::Ease::OutBack).setOnUpdate([&](float v) { values.push_back(v); })
      .setOnComplete([&] { done = true; });
  EXPECT_TRUE(values.empty());
  Step(1);
  ASSERT_EQ(values.size(), 1u);
  Step(6);
  EXPECT_TRUE(done);
  EXPECT_EQ(values.back(), 0.7f);
  EXPECT_FALSE(eng::Tween::IsTweening(go));
}

// onStart in the frame the delay runs out, then an update in that same frame, one a frame after,
// the last with the end value, then onComplete.
TEST_F(Tweens, CallbacksRunStartThenUpdatesThenComplete) {
  std::vector<std::string> got;
  eng::Tween::Value(go, 0.0f, 1.0f, 0.05f)
      .setDelay(0.03f)
      .setOnStart([&] { got.push_back("start@" + std::to_string(eng::Time::frameCount)); })
      .setOnUpdate([&](float v) { got.push_back(v == 1.0f ? "end" : "update"); })
      .setOnComplete([&] { got.push_back("complete@" + std::to_string(eng::Time::frameCount)); });
  StepSeconds(0.2);
  // Created in frame 0; the delay runs out in frame 2 (0.033 s), the time in frame 5 (0.083 s).
  EXPECT_EQ(got, (std::vector<std::string>{"start@2", "update", "update", "update", "end", "complete@5"}));
}

TEST_F(Tweens, StartValueIsReadWhenTheDelayEnds) {
  eng::Tween::MoveLocalY(go, 10.0f, 0.5f).setDelay(0.5f);
  Step(10);
  go->transform()->localPosition.y = 5.0f;  // moved during the delay
  EXPECT_TRUE(eng::Tween::IsTweening(go));
  StepSeconds(0.5);  // delay over, a little way in: moving up from 5, not from 0
  EXPECT_GT(go->transform()->localPosition.y, 5.0f);
  EXPECT_LT(go->transform()->localPosition.y, 7.0f);
  StepSeconds(0.6);
  EXPECT_EQ(go->transform()->localPosition.y, 10.0f);
}

TEST_F(Tweens, ZeroDelayCallRunsInTheNextFrameInCreationOrder) {
  std::vector<int> order;
  eng::Tween::DelayedCall(go, 0.0f, [&] { order.push_back(1); });
  eng::Tween::DelayedCall(go, 0.0f, [&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Tweens, CancelWithAndWithoutCompletion) {
  std::vector<std::string> got;
  auto* child = eng::NewGameObject("child", go->transform());
  eng::Tween::DelayedCall(go, 1.0f, [&] { got.push_back("a"); });
  eng::Tween::Scale(go, eng::Vec3(2.0f), 1.0f).setOnComplete([&] { got.push_back("b"); });
  eng::Tween::DelayedCall(child, 1.0f, [&] { got.push_back("child"); });
  Step(3);
  eng::Tween::Cancel(go, true);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));  // synchronously, in creation order
  EXPECT_FALSE(eng::Tween::IsTweening(go));
  EXPECT_TRUE(eng::Tween::IsTweening(child));  // children keep theirs
  eng::Tween::Cancel(child);
  StepSeconds(1.5);
  EXPECT_EQ(got.size(), 2u);
}

// Many owners with interleaved tweens: cancelling one (also from inside one of its own
// completions) touches only its own, in creation order, and the rest keep running.
TEST_F(Tweens, CancelFindsTheOwnersTweensAmongMany) {
  std::vector<eng::GameObject*> owners;
  std::vector<std::string> got;
  for (int i = 0; i < 50; ++i) owners.push_back(eng::NewGameObject("o" + std::to_string(i)));
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 50; ++i)
      eng::Tween::DelayedCall(owners[i], 1.0f, [&got, i, round] { got.push_back(std::to_string(i) + "." + std::to_string(round)); });
  eng::GameObject* target = owners[17];
  // A completion that cancels another owner runs that owner's completions inside it.
  eng::Tween::DelayedCall(target, 1.0f, [&] { eng::Tween::Cancel(owners[3], true); });
  eng::Tween::Cancel(target, true);
  EXPECT_EQ(got, (std::vector<std::string>{"17.0", "17.1", "17.2", "3.0", "3.1", "3.2"}));
  EXPECT_FALSE(eng::Tween::IsTweening(target));
  EXPECT_FALSE(eng::Tween::IsTweening(owners[3]));
  EXPECT_TRUE(eng::Tween::IsTweening(owners[16]));
  EXPECT_EQ(eng::Tween::ActiveCount(), 48u * 3u);
  got.clear();
  StepSeconds(1.1);
  EXPECT_EQ(got.size(), 48u * 3u);
  EXPECT_EQ(got.front(), "0.0");
  EXPECT_EQ(eng::Tween::ActiveCount(), 0u);
}

// An object that takes over a destroyed owner's storage slot starts with no tweens, and the
// old owner's leftovers neither run nor disturb the new owner's.
TEST_F(Tweens, ANewObjectInADestroyedOwnersSlotInheritsNothing) {
  struct LateDestroyer : eng::Component {
    eng::GameObject* victim = nullptr;
    void LateUpdate() override {  // after this frame's tween step
      eng::Destroy(victim);
      victim = nullptr;
    }
  };
  eng::GameObject* old = eng::NewGameObject("old");
  const uint32_t oldSlot = old->slot();
  bool oldRan = false, newRan = false;
  eng::Tween::DelayedCall(old, 0.5f, [&] { oldRan = true; });
  Step();
  eng::NewGameObject("killer")->AddComponent<LateDestroyer>()->victim = old;
  Step();  // torn down and released at the end of this frame
  {
    // The registry hands out freed slots last-in first-out, and a new object's transform takes
    // one before the object does: reorder the two freed slots so the object gets the old one.
    auto first = std::make_unique<eng::Object>();
    auto second = std::make_unique<eng::Object>();
    first.reset();
    second.reset();
  }
  eng::GameObject* fresh = eng::NewGameObject("fresh");
  ASSERT_EQ(fresh->slot(), oldSlot) << "the scenario needs the slot reused";
  EXPECT_FALSE(eng::Tween::IsTweening(fresh));
  eng::Tween::DelayedCall(fresh, 0.2f, [&] { newRan = true; });
  auto cancelled = eng::Tween::DelayedCall(fresh, 0.2f, [&] { newRan = false; });
  eng::Tween::Cancel(cancelled);
  EXPECT_TRUE(eng::Tween::IsTweening(fresh));
  Step();  // the old owner's leftover is dropped here
  EXPECT_TRUE(eng::Tween::IsTweening(fresh));
  StepSeconds(1.0);
  EXPECT_FALSE(oldRan);
  EXPECT_TRUE(newRan);
  EXPECT_FALSE(eng::Tween::IsTweening(fresh));
  EXPECT_EQ(eng::Tween::ActiveCount(), 0u);
}

TEST_F(Tweens, CancelByHandleAndCancellingFromOwnCallback) {
  int updates = 0;
  auto h = eng::Tween::Value(go, 0, 1, 1.0f).setOnUpdate([&](float) { ++updates; });
  Step(2);
  eng::Tween::Cancel(h);
  eng::Tween::Cancel(h);  // harmless twice
  Step(2);
  EXPECT_EQ(updates, 2);

  bool completed = false;
  eng::Tween::Value(go, 0, 1, 1.0f).setOnUpdate([&](float) { eng::Destroy(go); eng::Tween::Cancel(go); })
      .setOnComplete([&] { completed = true; });
  StepSeconds(2);
  EXPECT_FALSE(completed);
}

TEST_F(Tweens, DroppedWithTheOwnerButRunOnInactiveOwners) {
  bool done = false;
  eng::Tween::DelayedCall(go, 0.1f, [&] { done = true; });
  go->SetActive(false);
  StepSeconds(0.2);
  EXPECT_TRUE(done);

  bool never = false;
  eng::Tween::DelayedCall(go, 0.1f, [&] { never = true; });
  eng::Destroy(go);
  StepSeconds(0.3);
  EXPECT_FALSE(never);
  EXPECT_EQ(eng::Tween::ActiveCount(), 0u);
}

// From the owner's Destroy call on, none of its tweens' callbacks may run, whoever destroys it.
TEST_F(Tweens, NoCallbackRunsAfterTheOwnerIsDestroyed) {
  struct Counts {
    int starts = 0, updates = 0, completions = 0;
  };
  struct SelfDestroyer : eng::Component {
    void Update() override { eng::Destroy(gameObject()); }
  };
  struct Case {
    const char* name;
    void (*arrange)(eng::GameObject* owner, Counts& n);
    Counts expected;
  };
  static const Case cases[] = {
      {"destroyed in onStart",
       [](eng::GameObject* o, Counts& n) {
         eng::Tween::Value(o, 0, 1, 0.1f)
             .setOnStart([o, &n] { ++n.starts; eng::Destroy(o); })
             .setOnUpdate([&n](float) { ++n.updates; })
             .setOnComplete([&n] { ++n.completions; });
       },
       {1, 0, 0}},
      {"destroyed in the last onUpdate",
       [](eng::GameObject* o, Counts& n) {
         eng::Tween::Value(o, 0, 1, 0.05f)
             .setOnUpdate([o, &n](float v) { ++n.updates; if (v == 1.0f) eng::Destroy(o); })
             .setOnComplete([&n] { ++n.completions; });
       },
       {0, 3, 0}},
      {"destroyed by its own Update earlier in the frame",
       [](eng::GameObject* o, Counts& n) {
         o->AddComponent<SelfDestroyer>();
         eng::Tween::DelayedCall(o, 0.0f, [&n] { ++n.completions; });
       },
       {0, 0, 0}},
      {"cancelled with completion after Destroy",
       [](eng::GameObject* o, Counts& n) {
         eng::Tween::DelayedCall(o, 1.0f, [&n] { ++n.completions; });
         eng::Destroy(o);
         eng::Tween::Cancel(o, true);
       },
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* owner = eng::NewGameObject("owner");
    Counts n;
    c.arrange(owner, n);
    StepSeconds(0.5);
    EXPECT_EQ(n.starts, c.expected.starts);
    EXPECT_EQ(n.updates, c.expected.updates);
    EXPECT_EQ(n.completions, c.expected.completions);
    EXPECT_EQ(eng::Tween::ActiveCount(), 0u);
  }
}

TEST_F(Tweens, RealTimeTweensIgnoreTheTimeScale) {
  eng::Time::timeScale = 0.0f;
  bool scaled = false, real = false;
  eng::Tween::DelayedCall(go, 0.2f, [&] { scaled = true; });
  eng::Tween::DelayedCall(go, 0.2f, [&] { real = true; }).setIgnoreTimeScale(true);
  Step(20);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
}

TEST_F(Tweens, RotationTakesTheShorterWay) {
  go->transform()->SetLocalEulerAngles({0, 0, 350});
  std::vector<float> z;
  eng::Tween::RotateLocal(go, {0, 0, 10}, 0.2f).setOnUpdate([&](float) { z.push_back(go->transform()->localEulerAngles().z); });
  StepSeconds(0.3);
  for (float v : z) EXPECT_TRUE(v >= 349.9f || v <= 10.1f) << v;
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(Tweens, InitIsIdempotentAndKeepsRunningTweens) {
  bool done = false;
  eng::Tween::DelayedCall(go, 0.05f, [&] { done = true; });
  eng::Tween::Init(10000);
  eng::Tween::Init(10000);
  EXPECT_GE(eng::Tween::Capacity(), 10000u);
  StepSeconds(0.1);
  EXPECT_TRUE(done);
}

}  // namespace

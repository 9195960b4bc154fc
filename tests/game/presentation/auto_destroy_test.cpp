// When effect objects go: the countdown, the wait for particles, the off-screen wait, and
// pooled effects that deactivate and start again.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "game/presentation/anchor_game_object.h"
#include "presentation_fixture.h"

namespace {

using presentation_test::PresentationTest;

class AutoDestroyTest : public PresentationTest {
 protected:
  // An effect at `where`, with a one-shot particle system of the given duration and lifetime.
  eng::GameObject* Effect(eng::Vec3 where, float destroyAfter, float particleDuration = -1.0f,
                          eng::MinMaxCurve lifetime = 0.0f) {
    eng::GameObject* go = eng::NewGameObject("Effect");
    go->transform()->SetPosition(where);
    // A negative duration, the default, means no particle system at all, so the effect has nothing
    // but its countdown to wait for. Zero would still add one.
    if (particleDuration >= 0.0f) {
      auto* ps = go->AddComponent<eng::ParticleSystem>();
      ps->main.loop = false;
      ps->main.duration = particleDuration;
      ps->main.startLifetime = lifetime;
    }
    // Replaces the pointer from an earlier call, so tests set further options right after making
    // the effect they are meant for.
    countdown = go->AddComponent<game::AutoDestroy>();
    countdown->destroyAfter = destroyAfter;
    return go;
  }

  // Belongs to the effect made last. It is a plain pointer and must not be used once that effect
  // has been destroyed.
  game::AutoDestroy* countdown = nullptr;
};

TEST_F(AutoDestroyTest, WaitsForTheCountdownThenForTheParticles) {
  struct Case {
    const char* what;
    float destroyAfter, duration;
    eng::MinMaxCurve lifetime;
    double expected;
  };
  const Case cases[] = {
      {"no particles", 2.0f, -1.0f, 0.0f, 2.0},
      {"duration 1 + lifetime 0.5", 2.0f, 1.0f, 0.5f, 3.5},
      {"two constants: the longer lifetime", 1.0f, 1.0f, eng::MinMaxCurve(0.2f, 0.8f), 2.8},
  };
  // The expected time is the countdown plus the particle duration plus the longest lifetime: 2 + 1
  // + 0.5 = 3.5 s, and 1 + 1 + 0.8 = 2.8 s for the range from 0.2 to 0.8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The Ref turns false when the object is destroyed, which a plain pointer could not show.
    eng::Ref<eng::GameObject> ref = Effect(OnScreen(), c.destroyAfter, c.duration, c.lifetime);
    EXPECT_NEAR(SecondsUntil([&] { return !ref; }), c.expected, 0.05);
  }
}

TEST_F(AutoDestroyTest, StopsEmittingWhenTheCountdownEnds) {
  eng::GameObject* go = Effect(OnScreen(), 0.5f, 5.0f, 1.0f);
  auto* ps = go->GetComponent<eng::ParticleSystem>();
  // A looping system would emit without end, so a stop between 0.4 s and 0.6 s can be put down to
  // the 0.5 s countdown.
  ps->main.loop = true;
  StepSeconds(0.4);
  EXPECT_TRUE(ps->isEmitting());
  StepSeconds(0.2);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(go->activeSelf());  // the particle wait has only begun
}

// Checks both orders: the countdown ends first and the object leaves the view later, or it is out
// of view from the start. In the second case being off screen must not shorten the countdown, so
// the full 1 s still passes.
TEST_F(AutoDestroyTest, OffScreenWaitEndsOnceTheObjectLeavesTheView) {
  eng::GameObject* go = Effect(OnScreen(), 1.0f);
  countdown->destroyWhenOffScreen = true;
  eng::Ref<eng::GameObject> ref = go;
  StepSeconds(3.0);
  ASSERT_TRUE(ref) << "still on screen";
  go->transform()->SetPosition(OffScreen());
  Step(2);
  EXPECT_FALSE(ref);

  Effect(OffScreen(), 1.0f)->GetComponent<game::AutoDestroy>()->destroyWhenOffScreen = true;
  // Effect has just pointed countdown at the new object, so this Ref follows the second effect and
  // no longer the first.
  ref = countdown->gameObject();
  EXPECT_NEAR(SecondsUntil([&] { return !ref; }), 1.0, 0.05);
}

TEST_F(AutoDestroyTest, StartsOnlyOnceVisibleWhenAsked) {
  eng::GameObject* go = Effect(OffScreen(), 0.5f);
  countdown->startWhenVisible = true;
  eng::Ref<eng::GameObject> ref = go;
  // Four times the countdown passes out of view without any of it being used up. Once visible, the
  // object still lasts the full 0.5 s.
  StepSeconds(2.0);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(countdown->isCounting());
  go->transform()->SetPosition(OnScreen());
  EXPECT_NEAR(SecondsUntil([&] { return !ref; }), 0.5, 0.05);
}

// One life lasts 0.5 + 0.2 + 0.2 = 0.9 s: countdown, particle duration, particle lifetime. Here
// the object is merely switched off, so the plain pointer stays valid and can be used for the
// second round.
TEST_F(AutoDestroyTest, PooledEffectDeactivatesDetachesAndPlaysAgain) {
  eng::GameObject* holder = eng::NewGameObject("Holder");
  eng::GameObject* go = Effect(OnScreen(), 0.5f, 0.2f, 0.2f);
  go->transform()->SetParent(holder->transform());
  countdown->disableInsteadOfDestroy = true;
  auto* ps = go->GetComponent<eng::ParticleSystem>();

  EXPECT_NEAR(SecondsUntil([&] { return !go->activeSelf(); }), 0.9, 0.05);
  EXPECT_EQ(go->transform()->parent(), nullptr);
  EXPECT_FALSE(ps->isPlaying());

  go->SetActive(true);  // the pool hands it out again
  Step();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(countdown->isCounting());
  // The same 0.9 s again shows that activation restarts both the countdown and the particle wait;
  // leftovers from the first round would end it sooner.
  EXPECT_NEAR(SecondsUntil([&] { return !go->activeSelf(); }), 0.9, 0.05);
}

TEST_F(AutoDestroyTest, AnchoredObjectFollowsThenGoesAfterItsAnchor) {
  eng::GameObject* anchor = eng::NewGameObject("Unit");
  anchor->transform()->SetPosition(eng::Vec3(1.0f, 0.0f, 10.0f));
  eng::GameObject* rider = eng::NewGameObject("Aura");
  auto* ps = rider->AddComponent<eng::ParticleSystem>();  // long particles must not delay the end
  ps->main.duration = 10.0f;
  // The offset is added to the anchor's position at once, without waiting for a frame: (1, 0, 10)
  // + (0, 2, 0) = (1, 2, 10).
  rider->AddComponent<game::AnchorGameObject>()->AnchorTo(anchor->transform(), eng::Vec3(0, 2, 0), false, true);
  EXPECT_EQ(rider->transform()->position(), eng::Vec3(1, 2, 10));
  anchor->transform()->SetPosition(eng::Vec3(-1.0f, 0.0f, 10.0f));
  Step();
  EXPECT_EQ(rider->transform()->position(), eng::Vec3(-1, 2, 10));

  eng::Destroy(anchor);
  Step(2);  // gone at the end of the first frame, missed in the second
  // When the anchor is missed, the follower component gives way to an AutoDestroy on the same
  // object.
  ASSERT_NE(rider->GetComponent<game::AutoDestroy>(), nullptr);
  EXPECT_EQ(rider->GetComponent<game::AnchorGameObject>(), nullptr);
  // Out of view, the rider has about 1 s left; waiting for its particles would take more than 10
  // s.
  rider->transform()->SetPosition(OffScreen());
  eng::Ref<eng::GameObject> ref = rider;
  EXPECT_NEAR(SecondsUntil([&] { return !ref; }), 1.0, 0.05);
}

TEST_F(AutoDestroyTest, APooledRiderHiddenKeepsItsAnchorComponentForTheNextRide) {
  eng::GameObject* first = eng::NewGameObject("Avatar");
  eng::GameObject* second = eng::NewGameObject("Creature");
  second->transform()->SetPosition(eng::Vec3(5.0f, 0.0f, 0.0f));
  eng::GameObject* rider = eng::NewGameObject("Swing");
  auto* anchor = rider->AddComponent<game::AnchorGameObject>();
  anchor->AnchorTo(first->transform(), eng::Vec3(0, 1, 0), false, true);
  Step();
  rider->SetActive(false);  // back to its pool
  Step();
  rider->SetActive(true);   // handed out again, not yet anchored: it stays where it is
  Step();
  ASSERT_EQ(rider->GetComponent<game::AnchorGameObject>(), anchor) << "kept, not remade per reuse";
  EXPECT_EQ(rider->GetComponent<game::AutoDestroy>(), nullptr);
  anchor->AnchorTo(second->transform(), eng::Vec3(0, 1, 0), false, true);
  Step();
  EXPECT_EQ(rider->transform()->position(), eng::Vec3(5, 1, 0));
}

}  // namespace

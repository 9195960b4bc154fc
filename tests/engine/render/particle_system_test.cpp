// Particle systems simulate headless: bursts and rates emit the right counts, Stop lets the live
// particles finish, a one-shot system ends by itself, and Play starts over.
#include <gtest/gtest.h>

#include "common/engine_fixture.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"

namespace {

// Steps the engine by simulated time and compares particle counts and state flags with figures
// worked out from the emission settings. Make builds a system on a new object, fills in the
// settings and calls Play, so a test starts from a system at time zero with nothing emitted yet.
// Particles appear as frames are stepped, or at once through Emit, so counts are read after Step
// or StepSeconds.
class ParticleSystemTest : public testing_support::EngineTest {
 protected:
  eng::ParticleSystem* Make(bool loop, float duration, float lifetime, float rate, int burst) {
    eng::GameObject* go = eng::NewGameObject("fx");
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->main.loop = loop;
    ps->main.duration = duration;
    ps->main.startLifetime = lifetime;
    ps->emission.rateOverTime = rate;
    if (burst > 0) ps->emission.bursts.push_back(eng::ParticleBurst{0.0f, burst});
    ps->Play();  // restart with these settings
    return ps;
  }
};

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheirCounts) {
  // The 10 s lifetime outlasts the 2.1 s simulated here, so no particle dies and the count equals
  // everything emitted so far.
  auto* ps = Make(true, 2.0f, 10.0f, 20.0f, 15);
  StepSeconds(0.5);
  // 15 at once, then 20 a second.
  EXPECT_NEAR(ps->particleCount(), 15 + 10, 1);
  StepSeconds(1.0);
  EXPECT_NEAR(ps->particleCount(), 15 + 30, 1);
  // The loop wraps at 2 s and the burst fires again.
  StepSeconds(0.6);
  EXPECT_NEAR(ps->particleCount(), 15 + 42 + 15, 2);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
  auto* ps = Make(true, 5.0f, 1.0f, 50.0f, 0);
  StepSeconds(0.5);
  int live = ps->particleCount();
  // About 25 particles are expected by now; without a fair number alive the checks after Stop
  // would prove little.
  ASSERT_GT(live, 10);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  Step();
  EXPECT_LE(ps->particleCount(), live);
  EXPECT_GT(ps->particleCount(), 0);
  // Longer than the 1 s lifetime, so even a particle emitted just before Stop has expired.
  StepSeconds(1.05);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsPlayingWhenItsLastParticleDies) {
  auto* ps = Make(false, 0.5f, 0.8f, 0.0f, 12);
  Step();
  EXPECT_EQ(ps->particleCount(), 12);
  // Roughly 0.62 s in: past the 0.5 s duration, so emission is over, but short of the 0.8 s
  // lifetime.
  StepSeconds(0.6);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());  // its particles still live
  StepSeconds(0.3);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PlayRestartsFromTheBeginning) {
  auto* ps = Make(true, 1.0f, 5.0f, 0.0f, 8);
  StepSeconds(0.5);
  ASSERT_EQ(ps->particleCount(), 8);
  ps->Play();
  // Play drops the old particles at once, while the burst waits for the next simulated frame.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
  Step();
  EXPECT_EQ(ps->particleCount(), 8);
}

TEST_F(ParticleSystemTest, LifetimeSizeAndColourFollowTheSettings) {
  auto* ps = Make(true, 5.0f, 0.0f, 0.0f, 0);
  ps->main.startLifetime = eng::MinMaxCurve(0.5f, 1.5f);
  ps->main.maxParticles = 40;
  ps->Emit(100);
  ASSERT_EQ(ps->particleCount(), 40);  // capped
  for (const eng::Particle& p : ps->particles()) {
    EXPECT_GE(p.lifetime, 0.5f);
    EXPECT_LE(p.lifetime, 1.5f);
  }
  EXPECT_FLOAT_EQ(ps->main.startLifetime.Max(), 1.5f);
  eng::ColorGradient fade(eng::Color(1, 0, 0, 1), eng::Color(0, 0, 1, 0));
  EXPECT_EQ(fade.Evaluate(0.5f), eng::Color(0.5f, 0, 0.5f, 0.5f));
  // Positions past the end hold the last colour instead of extrapolating.
  EXPECT_EQ(fade.Evaluate(2.0f), eng::Color(0, 0, 1, 0));
}

TEST_F(ParticleSystemTest, AnInactiveSystemFreezesAndAPausedGameStopsIt) {
  auto* ps = Make(true, 5.0f, 10.0f, 10.0f, 0);
  StepSeconds(1.0);
  int count = ps->particleCount();
  ps->gameObject()->SetActive(false);
  StepSeconds(1.0);
  EXPECT_EQ(ps->particleCount(), count);
  // Active again, so that only the zero time scale can hold the count during the next 30 frames.
  ps->gameObject()->SetActive(true);
  eng::Time::timeScale = 0.0f;
  Step(30);
  EXPECT_EQ(ps->particleCount(), count);
  eng::Time::timeScale = 1.0f;
}

}  // namespace

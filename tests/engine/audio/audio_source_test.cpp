// Audio sources: play, stop, restart, time, looping, pitch as playback rate, resampling, 2D/3D.
#include <gtest/gtest.h>

#include <cmath>

#include "audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace {

using audio_test::AudioTest;
using audio_test::ConstantClip;
using audio_test::kFrame;
using audio_test::kRate;
using audio_test::RisingCrossings;
using audio_test::SineClip;

class Source : public AudioTest {};

TEST_F(Source, PitchOneCopiesTheClipSampleForSample) {
  std::vector<float> samples(4000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(static_cast<float>(i) * 0.37f) * 0.9f;
  auto* s = MakeSource(eng::AudioClip::FromFloat("noise", samples, 1, kRate));
  s->Play();
  EXPECT_EQ(s->pitch(), 1.0f);
  std::vector<float> out = Listen(3);
  for (size_t i = 0; i < 2400; ++i) {
    ASSERT_EQ(out[2 * i], samples[i]) << i;
    ASSERT_EQ(out[2 * i + 1], samples[i]) << i;
  }
}

TEST_F(Source, PitchIsThePlaybackRate) {
  struct Case {
    float pitch;
  };
  for (Case c : {Case{0.5f}, Case{1.0f}, Case{2.0f}}) {
    SCOPED_TRACE(c.pitch);
    eng::Runtime::Get().Reset();
    auto* s = MakeSource(SineClip(1000.0f, 1.0f));
    s->SetPitch(c.pitch);
    s->Play();
    // 0.25 s of output: 1 kHz becomes pitch kHz.
    std::vector<float> out = Listen(15);
    EXPECT_NEAR(RisingCrossings(out), 250.0f * c.pitch, 2.0f);
    EXPECT_NEAR(s->time(), (0.25f - kFrame) * c.pitch, 1e-3f);
    // The clip lasts 1 / pitch seconds.
    StepSeconds(1.0 / c.pitch - 0.25 - 0.05);
    EXPECT_TRUE(s->isPlaying());
    StepSeconds(0.1);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
  }
}

TEST_F(Source, PitchChangeWhilePlayingKeepsThePlayedTime) {
  auto* s = MakeSource(SineClip(1000.0f, 2.0f));
  s->Play();
  StepSeconds(0.5);
  s->SetPitch(2.0f);
  StepSeconds(0.25);
  EXPECT_NEAR(s->time(), 1.0f - kFrame, 1e-3f);
  std::vector<float> out = Listen(6);  // 0.1 s at the new rate
  EXPECT_NEAR(RisingCrossings(out), 200.0f, 2.0f);
  s->SetPitch(-3.0f);
  EXPECT_EQ(s->pitch(), 0.0f);
  s->SetPitch(100.0f);
  EXPECT_EQ(s->pitch(), eng::AudioSource::kMaxPitch);
}

TEST_F(Source, ClipsAtOtherRatesAreResampled) {
  auto* s = MakeSource(SineClip(1000.0f, 1.0f, 22050));
  s->Play();
  std::vector<float> out = Listen(15);
  EXPECT_NEAR(RisingCrossings(out), 250.0f, 2.0f);
  EXPECT_NEAR(s->time(), 0.25f - kFrame, 1e-3f);
}

TEST_F(Source, LoopingWrapsTimeAndKeepsSounding) {
  auto* looped = MakeSource(ConstantClip(0.25f, 0.5f), true);
  auto* once = MakeSource(ConstantClip(0.5f, 0.5f));
  looped->Play();
  once->Play();
  std::vector<float> out = Listen(72);  // 1.2 s
  EXPECT_TRUE(looped->isPlaying());
  EXPECT_NEAR(looped->time(), std::fmod(1.2f - kFrame, 0.5f), 1e-3f);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->time(), 0.0f);
  // The one-shot ends at 0.5 s; the loop goes on without a gap.
  EXPECT_NEAR(out[2 * 100], 0.75f, 1e-6f);
  for (size_t i = 2 * 24500; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.25f, 1e-6f) << i;
  EXPECT_EQ(mixer().playingSourceCount(), 1);

  // Turning looping off lets the cycle in progress finish.
  looped->loop = false;
  EXPECT_TRUE(looped->isPlaying());
  StepSeconds(0.35);
  EXPECT_FALSE(looped->isPlaying());
}

TEST_F(Source, StopSilencesAndPlayRestarts) {
  auto* s = MakeSource(ConstantClip(0.5f, 2.0f));
  s->Play();
  StepSeconds(0.5);
  EXPECT_NEAR(s->time(), 0.5f - kFrame, 1e-3f);
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  StepAndPull();
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  std::vector<float> fade = StepAndPull();
  EXPECT_LT(std::fabs(fade.back()), 1e-3f);  // ramped out, no click
  std::vector<float> after = StepAndPull();
  for (float v : after) ASSERT_EQ(v, 0.0f);

  s->Play();  // a stopped source plays again
  EXPECT_NEAR(StepAndPull().back(), 0.5f, 1e-6f);
}

TEST_F(Source, SetTimeSeeksThePlayingSound) {
  std::vector<float> ramp(kRate);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / kRate;
  auto* s = MakeSource(eng::AudioClip::FromFloat("ramp", ramp, 1, kRate));
  s->Play();
  StepAndPull();
  s->SetTime(0.75f);
  EXPECT_NEAR(s->time(), 0.75f, 1e-6f);
  std::vector<float> block = StepAndPull();
  EXPECT_NEAR(block[0], 0.75f, 1e-4f);  // heard from where it was moved to
}

TEST_F(Source, OnlyActiveEnabledSourcesPlay) {
  auto* s = MakeSource(ConstantClip(0.5f, 2.0f));
  s->gameObject()->SetActive(false);
  {
    eng::LogCapture log;
    s->Play();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "cannot play"));
  }
  EXPECT_FALSE(s->isPlaying());

  s->gameObject()->SetActive(true);
  s->Play();
  s->gameObject()->SetActive(false);  // deactivating stops at once
  EXPECT_FALSE(s->isPlaying());

  s->playOnAwake = true;
  s->gameObject()->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(StepAndPull().back(), 0.5f, 1e-6f);
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(Source, InstantiatedCopiesStartSilent) {
  auto* s = MakeSource(ConstantClip(0.5f, 2.0f), true);
  s->priority = 3;
  s->SetPitch(1.5f);
  s->Play();
  eng::GameObject* copy = eng::Instantiate(s->gameObject());
  auto* c = copy->GetComponent<eng::AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isPlaying());
  EXPECT_EQ(c->priority, 3);
  EXPECT_EQ(c->pitch(), 1.5f);
  EXPECT_TRUE(c->loop);
  EXPECT_EQ(mixer().playingSourceCount(), 1);
}

// Listener at the origin looking along +z (its right is +x); a source 10 units to the right with
// minDistance 1 is attenuated to 0.1 and panned fully right.
TEST_F(Source, SpatialBlendMixes2DAnd3D) {
  auto* s = MakeSource(ConstantClip(1.0f, 5.0f), true);
  s->transform()->SetPosition(eng::Vec3(10.0f, 0.0f, 0.0f));
  s->spatialBlend = 1.0f;
  s->Play();
  // No listener yet: 3D sounds play as if at the listener rather than not at all.
  EXPECT_NEAR(StepAndPull()[0], 1.0f, 1e-6f);

  auto* ears = eng::NewGameObject("Ears");
  ears->AddComponent<eng::AudioListener>();
  struct Case {
    float blend;
    float left;
    float right;
  };
  for (Case c : {Case{0.0f, 1.0f, 1.0f}, Case{1.0f, 0.0f, 0.1f}, Case{0.5f, 0.5f, 0.55f}}) {
    SCOPED_TRACE(c.blend);
    s->spatialBlend = c.blend;  // changed while playing
    StepAndPull();
    std::vector<float> block = StepAndPull();
    EXPECT_NEAR(block[0], c.left, 1e-5f);
    EXPECT_NEAR(block[1], c.right, 1e-5f);
  }

  // Within minDistance and straight ahead, a 3D sound is as loud as a 2D one.
  s->spatialBlend = 1.0f;
  s->transform()->SetPosition(eng::Vec3(0.0f, 0.0f, 0.5f));
  StepAndPull();
  std::vector<float> block = StepAndPull();
  EXPECT_NEAR(block[0], 1.0f, 1e-5f);
  EXPECT_NEAR(block[1], 1.0f, 1e-5f);

  // Turning the listener round swaps the sides; beyond maxDistance it attenuates no further.
  ears->transform()->SetEulerAngles(eng::Vec3(0.0f, 180.0f, 0.0f));
  s->maxDistance = 20.0f;
  s->transform()->SetPosition(eng::Vec3(100.0f, 0.0f, 0.0f));
  StepAndPull();
  block = StepAndPull();
  EXPECT_NEAR(block[0], 0.05f, 1e-5f);
  EXPECT_NEAR(block[1], 0.0f, 1e-5f);
}

TEST_F(Source, StereoClipsKeepTheirChannels) {
  std::vector<float> lr;
  for (int i = 0; i < 4800; ++i) {
    lr.push_back(0.25f);
    lr.push_back(-0.5f);
  }
  auto* s = MakeSource(eng::AudioClip::FromFloat("stereo", lr, 2, kRate));
  s->Play();
  std::vector<float> block = StepAndPull();
  EXPECT_EQ(block[10], 0.25f);
  EXPECT_EQ(block[11], -0.5f);
  EXPECT_NEAR(s->clip->length(), 0.1f, 1e-6f);
}

TEST_F(Source, TimeStandsStillWhileTheApplicationIsPaused) {
  auto* s = MakeSource(ConstantClip(0.5f, 10.0f));
  s->Play();
  StepSeconds(1.0);
  eng::Runtime::Get().PostNotification(eng::AppNotification::Pause);
  Step();
  const float t = s->time();
  StepSeconds(2.0);
  EXPECT_EQ(s->time(), t);
  eng::Runtime::Get().PostNotification(eng::AppNotification::Resume);
  StepSeconds(1.0);
  EXPECT_NEAR(s->time(), t + 1.0f, 2.0f * kFrame);
  EXPECT_TRUE(s->isPlaying());
}

}  // namespace

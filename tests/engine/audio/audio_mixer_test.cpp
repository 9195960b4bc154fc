// The mixer: decibel mapping, exposed group volumes, and who keeps a voice when voices run out.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "audio_fixture.h"
#include "engine/audio/decibels.h"
#include "engine/core/scene_manager.h"

namespace {

using audio_test::AudioTest;
using audio_test::ConstantClip;

// Checks the decibel mapping directly, then the shared mixer through sources that the fixture
// creates. The mixer tests that listen follow one path: assign clip, group, volume or priority,
// call Play, step a frame, pull the mixed block and compare its samples. Constant clips make each
// sample the plain sum of the audible levels, so a wrong gain or voice shows as a wrong number.
// Gain changes ramp over one block, so these tests discard a block before checking a new level.
TEST(Decibels, MapToGainWithSilenceAtTheFloor) {
  struct Case {
    float db;
    float gain;
  };
  // Gain is 10^(dB/20), so -79.9 dB still gives 1.0116e-4, while -80 dB gives exactly 0 instead of
  // 1e-4. NaN must also map to silence, or it would spread through the mix.
  const Case cases[] = {{0.0f, 1.0f},     {-20.0f, 0.1f},  {-6.0206f, 0.5f}, {20.0f, 10.0f},
                        {-80.0f, 0.0f},   {-80.5f, 0.0f},  {-1000.0f, 0.0f}, {-79.9f, 1.0116e-4f},
                        {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    // The tolerance is relative because the gains span 1e-4 to 10; a fixed one would be far too
    // loose for the smallest.
    if (c.gain == 0.0f) EXPECT_EQ(eng::DecibelsToGain(c.db), 0.0f);
    else EXPECT_NEAR(eng::DecibelsToGain(c.db), c.gain, c.gain * 1e-4f);
  }
}

TEST(Decibels, GainToDecibelsNeverGoesBelowTheFloor) {
  struct Case {
    float gain;
    float db;
  };
  // A gain of 1e-5 would be -100 dB and is held at -80. Zero and negative gains have no logarithm,
  // so they must land on the floor too.
  const Case cases[] = {{1.0f, 0.0f},  {0.5f, -6.0206f},  {0.1f, -20.0f},
                        {0.0f, -80.0f}, {1e-5f, -80.0f}, {std::numeric_limits<float>::denorm_min(), -80.0f},
                        {-1.0f, -80.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    EXPECT_NEAR(eng::GainToDecibels(c.gain), c.db, 1e-3f);
  }
}

class Mixer : public AudioTest {};

TEST_F(Mixer, ExposedParametersAreClampedAndReadBackAtOnce) {
  // Starts away from the expected 0, so the read below proves that GetFloat wrote it.
  float db = 1.0f;
  ASSERT_TRUE(mixer().GetFloat("SFX_Volume", db));
  EXPECT_EQ(db, 0.0f);
  EXPECT_TRUE(mixer().SetFloat("SFX_Volume", -12.5f));
  EXPECT_TRUE(mixer().GetFloat("SFX_Volume", db));
  EXPECT_EQ(db, -12.5f);
  // Out-of-range values are accepted but clamped to -80..20 dB: -300 reads back as -80 and 55 as
  // 20.
  EXPECT_TRUE(mixer().SetFloat("Background_Volume", -300.0f));
  EXPECT_TRUE(mixer().GetFloat("Background_Volume", db));
  EXPECT_EQ(db, -80.0f);
  EXPECT_TRUE(mixer().SetFloat("Background_Volume", 55.0f));
  EXPECT_TRUE(mixer().GetFloat("Background_Volume", db));
  EXPECT_EQ(db, 20.0f);
  // NaN cannot be clamped, so it is refused and the earlier 20 dB stays.
  EXPECT_FALSE(mixer().SetFloat("Background_Volume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_TRUE(mixer().GetFloat("Background_Volume", db));
  EXPECT_EQ(db, 20.0f);

  // A name that is not exposed is refused for both writing and reading.
  EXPECT_FALSE(mixer().SetFloat("Music_Volume", 0.0f));
  EXPECT_FALSE(mixer().GetFloat("Music_Volume", db));
  // Clearing returns the parameter to its initial 0 dB, not to the -12.5 set above.
  EXPECT_TRUE(mixer().ClearFloat("SFX_Volume"));
  EXPECT_TRUE(mixer().GetFloat("SFX_Volume", db));
  EXPECT_EQ(db, 0.0f);
}

TEST_F(Mixer, GroupVolumesScaleOnlyTheirOwnSources) {
  auto* sfx = MakeSource(ConstantClip(0.25f, 2.0f), true);
  sfx->outputAudioMixerGroup = mixer().FindGroup("SFX");
  auto* music = MakeSource(ConstantClip(0.5f, 2.0f), true);
  music->outputAudioMixerGroup = mixer().FindGroup("Background");
  ASSERT_NE(sfx->outputAudioMixerGroup, nullptr);
  ASSERT_NE(music->outputAudioMixerGroup, nullptr);
  EXPECT_EQ(mixer().FindGroup("Voices"), nullptr);
  sfx->Play();
  music->Play();
  EXPECT_NEAR(StepAndPull().back(), 0.75f, 1e-6f);

  // Silencing the music leaves exactly the effects; halving the effects halves them. The change
  // is ramped over one block, so the next block is at the new level throughout.
  mixer().SetFloat("Background_Volume", -80.0f);
  mixer().SetFloat("SFX_Volume", -6.0206f);
  StepAndPull();
  std::vector<float> block = StepAndPull();
  for (float s : block) ASSERT_NEAR(s, 0.125f, 1e-5f);

  mixer().SetFloat("SFX_Volume", -80.0f);
  StepAndPull();
  block = StepAndPull();
  // Exact zero is expected because the -80 dB floor maps to a gain of 0, not to a very small one.
  for (float s : block) ASSERT_EQ(s, 0.0f);
  // Silent sources still play on.
  EXPECT_TRUE(sfx->isPlaying());
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(Mixer, ParametersAndPersistentSoundsSurviveSceneLoads) {
  eng::SceneManager::Register("AudioA", 900, [](eng::Scene&) {});
  eng::SceneManager::Register("AudioB", 901, [](eng::Scene&) {});
  eng::Runtime::Get().LoadSceneNow(900);
  auto* music = MakeSource(ConstantClip(0.5f, 1.0f), true);
  // Keeps the music's object across the scene load; the effect's object stays with AudioA.
  eng::DontDestroyOnLoad(music->gameObject());
  // Five seconds is far longer than the frames stepped here, so the effect cannot have ended by
  // itself.
  auto* effect = MakeSource(ConstantClip(0.25f, 5.0f));
  music->Play();
  effect->Play();
  mixer().SetFloat("Background_Volume", -30.0f);
  Step();

  ASSERT_TRUE(eng::SceneManager::LoadScene("AudioB"));
  Step();
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "AudioB");
  float db = 0.0f;
  EXPECT_TRUE(mixer().GetFloat("Background_Volume", db));
  EXPECT_EQ(db, -30.0f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(mixer().playingSourceCount(), 1);  // the scene's effect stopped with its scene
}

// Each source plays a constant of its own power of two, so the mixed level tells exactly which
// sources are heard.
struct VoiceCase {
  // Becomes the test's name suffix, so it must be unique and hold only characters that are valid
  // there.
  const char* name;
  int limit;
  // Parallel to volumes, one entry per source; a lower number matters more.
  std::vector<int> priorities;
  std::vector<float> volumes;
  std::set<int> heard;  // indices, in play order
};

class VoiceStealing : public AudioTest, public ::testing::WithParamInterface<VoiceCase> {};

TEST_P(VoiceStealing, KeepsTheVoicesThatMatterMost) {
  const VoiceCase& c = GetParam();
  mixer().SetVoiceLimit(c.limit);
  std::vector<eng::AudioSource*> sources;
  float expected = 0.0f;
  for (size_t i = 0; i < c.priorities.size(); ++i) {
    // With i = 0, 1, 2 the levels are 1/64, 1/32 and 1/16, so each subset of sources has its own
    // sum.
    const float value = static_cast<float>(1 << i) / 64.0f;
    // Dividing by the volume cancels it: for level 1/32 at volume 0.1 the clip holds 0.3125 and is
    // heard as 1/32. A zero volume skips the division.
    auto* s = MakeSource(ConstantClip(c.volumes[i] > 0.0f ? value / c.volumes[i] : value, 2.0f), true);
    s->priority = c.priorities[i];
    s->volume = c.volumes[i];
    s->Play();
    sources.push_back(s);
    if (c.heard.count(static_cast<int>(i))) expected += value;
  }
  EXPECT_NEAR(StepAndPull().back(), expected, 1e-5f);
  EXPECT_EQ(mixer().audibleVoiceCount(), static_cast<int>(c.heard.size()));
  for (size_t i = 0; i < sources.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sources[i]->isPlaying());  // dropped voices play on, unheard
    // A source at zero volume counts as virtual too, even when the limit would leave room for it.
    EXPECT_EQ(sources[i]->isVirtual(), c.heard.count(static_cast<int>(i)) == 0);
  }
}

// Together the cases fix the ranking: priority number first, then loudness, then who started
// earlier. With limit 2 and priorities 10, 256 and 50, the source at 256 goes unheard.
INSTANTIATE_TEST_SUITE_P(
    Mixer, VoiceStealing,
    ::testing::Values(
        VoiceCase{"LowestPriorityDropsFirst", 2, {10, 256, 50}, {1, 1, 1}, {0, 2}},
        VoiceCase{"HighestPriorityWinsOverLoudness", 1, {100, 0}, {1, 0.1f}, {1}},
        VoiceCase{"QuieterDropsAtEqualPriority", 2, {0, 0, 0}, {0.2f, 1, 0.6f}, {1, 2}},
        VoiceCase{"EqualNewcomersDoNotCutSoundsOff", 2, {128, 128, 128}, {1, 1, 1}, {0, 1}},
        VoiceCase{"SilentSourcesTakeNoVoice", 2, {0, 0, 0}, {0, 1, 1}, {1, 2}},
        VoiceCase{"EveryoneHeardWithinTheLimit", 4, {5, 200, 60}, {1, 1, 1}, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<VoiceCase>& info) { return std::string(info.param.name); });

TEST_F(Mixer, DroppedSoundComesBackAtItsCurrentTime) {
  mixer().SetVoiceLimit(1);
  auto* important = MakeSource(ConstantClip(0.5f, 3.0f));
  important->priority = 0;
  std::vector<float> samples(48000 * 3);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i) / static_cast<float>(samples.size());
  auto* ramp = MakeSource(eng::AudioClip::FromFloat("ramp", samples, 1, 48000));
  ramp->priority = 200;
  ramp->Play();
  // Started second, yet it takes the only voice because priority 0 outranks 200.
  important->Play();
  StepSeconds(1.0);
  EXPECT_TRUE(ramp->isVirtual());
  // The clock runs on while unheard. It is one frame short of 1 s because the first frame plays
  // from time 0.
  EXPECT_NEAR(ramp->time(), 1.0f - audio_test::kFrame, 1e-3f);

  important->Stop();
  std::vector<float> block = StepAndPull();
  EXPECT_FALSE(ramp->isVirtual());
  // The ramp's value is its time / 3: it resumes where its clock is, not from the start.
  EXPECT_NEAR(block[0], ramp->time() / 3.0f, 2e-3f);
}

TEST_F(Mixer, ReleasedClipsStayAliveWhilePlaying) {
  auto* s = MakeSource(ConstantClip(0.5f, 1.0f));
  // A weak pointer observes the clip without adding an owner that would hide an early release.
  std::weak_ptr<eng::AudioClip> watch = s->clip;
  s->Play();
  s->clip.reset();  // the game drops its only reference while the sound plays
  EXPECT_NEAR(StepAndPull().back(), 0.5f, 1e-6f);
  EXPECT_FALSE(watch.expired());
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(Mixer, DestroyedSourcesFallSilent) {
  auto* s = MakeSource(ConstantClip(0.5f, 5.0f));
  s->Play();
  StepAndPull();
  // The clip has seconds left, so the silence below comes from the destruction.
  eng::Destroy(s->gameObject());
  StepAndPull();  // fades out
  std::vector<float> block = StepAndPull();
  for (float v : block) ASSERT_EQ(v, 0.0f);
  EXPECT_EQ(mixer().playingSourceCount(), 0);
  EXPECT_EQ(mixer().audibleVoiceCount(), 0);
}

}  // namespace

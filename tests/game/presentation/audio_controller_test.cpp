// The audio controller and its helpers in a small scene: an AudioConfig of test clips, the
// game's pooled sound object, and the save store for the volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "common/save_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/core/scriptable_instance.h"
#include "game/data/audio_config.h"
#include "game/data/template_library.h"
#include "game/presentation/audio_components.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/auto_destroy.h"

namespace {

using namespace game;

// Builds a one-channel clip at 8000 samples a second, so 0.5 s becomes 4000 samples. The constant
// level is of no interest to the tests; they tell clips apart by pointer and use their lengths for
// timing.
std::shared_ptr<eng::AudioClip> Clip(const char* name, float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 8000.0f), 0.25f);
  return eng::AudioClip::FromFloat(name, std::move(samples), 1, 8000);
}

class AudioTest : public testing_support::SaveTest {
 protected:
  // Builds the whole scene on its own, because the cycling test calls it again by hand after each
  // runtime reset.
  void SetUp() override {
    SaveTest::SetUp();
    eng::NewGameObject("Effects")->AddComponent<AutoDestroyController>();
    auto config = std::make_shared<AudioConfig>();
    // Each id gets its own AudioMap, and an id with several clips is what the cycling and music
    // tests need. The clip vector is moved into the map, so the argument is spent after the call.
    auto add = [&](const char* id, std::vector<std::shared_ptr<eng::AudioClip>> clips) {
      auto map = std::make_shared<AudioMap>();
      map->id = id;
      map->audioClip = std::move(clips);
      config->AudioClips.push_back(map);
    };
    add("three", {Clip("three_a", 0.1f), Clip("three_b", 0.1f), Clip("three_c", 0.1f)});
    add("short", {Clip("short", 0.05f)});
    add("music", {Clip("music_a", 0.5f), Clip("music_b", 0.3f)});
    add("button_click", {Clip("click", 0.03f)});
    add("button_hover", {Clip("hover", 0.03f)});
    // An id that exists but has no clips takes a different path through the lookup than an unknown
    // id, so it has its own entry.
    add("none", {});
    eng::ConstructionScope scope;  // the map is set before the instance wakes and fills the caches
    eng::NewGameObject("ScriptableInstance")->AddComponent<ScriptableInstance>()->scriptableMap = {config};
  }

  // Makes no sound object by itself: sources appear with the first successful play, which lets
  // tests count them from zero.
  static AudioController* MakeController() {
    auto* audio = eng::NewGameObject("Audio")->AddComponent<AudioController>();
    audio->audioSourcePrefab = TemplateLibrary::Find("audio_source");
    return audio;
  }

  // Dereferences the lookup unchecked, so pass only ids that SetUp has added. The result is a
  // reference to the live map, whose state later plays can change.
  static AudioMap& Map(const char* id) { return *AudioConfig::GetAudio(id); }

  // The argument true includes sources on inactive objects, so idle pooled sounds are counted as
  // well. A pool that grew would show up here even while its spare objects are switched off.
  static std::vector<eng::AudioSource*> Sources() { return eng::FindObjectsOfType<eng::AudioSource>(true); }
  static std::vector<eng::AudioSource*> Playing() {
    std::vector<eng::AudioSource*> playing;
    for (eng::AudioSource* s : Sources())
      if (s->isPlaying()) playing.push_back(s);
    return playing;
  }
};

// Rebuilds the scene under 24 fixed seeds and collects the start index of each, so the result is
// repeatable. With three clips, all three indexes must turn up among the seeds.
TEST_F(AudioTest, AnIdCyclesThroughItsClipsFromARandomStart) {
  std::set<int> starts;
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding comes before SetUp because the start index is already fixed when it is read below,
    // before any play.
    eng::Random::InitState(seed);
    eng::Runtime::Get().Reset();
    SetUp();
    AudioController* audio = MakeController();
    const AudioMap& map = Map("three");
    // Copied before the first play, so that the expected order is counted from the start. With k =
    // 2 the four plays must give clips 2, 0, 1 and 2, the last one showing the wrap-around.
    const int k = map.index;
    starts.insert(k);
    for (int i = 0; i < 4; ++i) {
      AudioItem item = audio->Play2DAudioClip("three", true);
      ASSERT_TRUE(item);
      EXPECT_EQ(item->id, "three");
      EXPECT_EQ(item->audioSource->clip, map.audioClip[static_cast<size_t>((k + i) % 3)]) << "play " << i;
    }
  }
  EXPECT_EQ(starts.size(), 3u) << "every clip can come first";
}

// Covers three different refusals: no id, an id missing from the config, and an id with an empty
// clip list. All must return null before a sound object is created, for flat and placed sounds
// alike.
TEST_F(AudioTest, EmptyUnknownAndClipLessIdsPlayNothing) {
  AudioController* audio = MakeController();
  for (const char* id : {"", "no_such_sound", "none"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(audio->Play2DAudioClip(id, true), nullptr);
    EXPECT_EQ(audio->Play3DAudioClip(id, eng::Vec3(1.0f), true, false), nullptr);
  }
  EXPECT_TRUE(Sources().empty()) << "no sound object was made for them";
}

// Follows two items from play to idle and back. The test keeps its handles to the items, so it can
// check by identity that the pool hands out the same item again and in which order.
TEST_F(AudioTest, FinishedSoundsReturnToThePoolAndAreReusedOldestFirst) {
  AudioController* audio = MakeController();
  AudioItem first = audio->Play2DAudioClip("short", false);
  AudioItem second = audio->Play2DAudioClip("short", false);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->audioSource.Get(), second->audioSource.Get()) << "overlapping sounds need two objects";
  EXPECT_TRUE(audio->pooledItems.empty());

  // Each is released after twice its length (0.1 s) and waits, inactive, in the queue.
  StepSeconds(0.2);
  ASSERT_EQ(audio->pooledItems.size(), 2u);
  EXPECT_FALSE(first->audioSource->gameObject()->activeSelf());
  EXPECT_TRUE(first->id.empty()) << "an idle item forgets its id";

  // A placed sound takes an item that last played flat, so both kinds draw on one pool. One item
  // leaves the queue and one stays, which is why the queue size drops from 2 to 1.
  AudioItem again = audio->Play3DAudioClip("three", eng::Vec3(2.0f, 0.0f, 0.0f), false, false);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.get(), first.get()) << "the oldest idle item comes back first";
  EXPECT_TRUE(again->audioSource->gameObject()->activeSelf());
  EXPECT_TRUE(again->audioSource->isPlaying());
  EXPECT_EQ(again->id, "three");
  EXPECT_EQ(Sources().size(), 2u) << "the pool did not grow";
  EXPECT_EQ(audio->pooledItems.size(), 1u);
}

TEST_F(AudioTest, PlaysAreSpatialOrNotWithTheirPriorityAndPitch) {
  AudioController* audio = MakeController();
  AudioItem flat = audio->Play2DAudioClip("three", false);
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->audioSource->pitch(), 1.0f) << "exactly 1 without variation";
  EXPECT_EQ(flat->audioSource->spatialBlend, 0.0f);
  EXPECT_EQ(flat->audioSource->priority, eng::AudioSource::kHighestPriority);
  EXPECT_EQ(flat->audioSource->outputAudioMixerGroup, eng::AudioMixer::Get().FindGroup("SFX"));
  EXPECT_FALSE(flat->audioSource->loop);

  // Placed sounds differ from flat ones in three ways checked here: full spatial blend, the lowest
  // instead of the highest priority, and a source moved to the given position.
  AudioItem placed = audio->Play3DAudioClip("three", eng::Vec3(3.0f, 1.0f, 0.0f), false, false);
  ASSERT_TRUE(placed);
  EXPECT_EQ(placed->audioSource->spatialBlend, 1.0f);
  EXPECT_EQ(placed->audioSource->priority, eng::AudioSource::kLowestPriority);
  EXPECT_EQ(placed->audioSource->transform()->position(), eng::Vec3(3.0f, 1.0f, 0.0f));

  // Variation must stay within 0.9 to 1.1 and must really vary. More than 20 different values in
  // 40 plays rules out a fixed pitch or a few fixed steps, while leaving room for repeats.
  std::set<float> pitches;
  for (int i = 0; i < 40; ++i) {
    AudioItem varied = audio->Play2DAudioClip("three", true);
    const float pitch = varied->audioSource->pitch();
    EXPECT_GE(pitch, 0.9f);
    EXPECT_LE(pitch, 1.1f);
    pitches.insert(pitch);
  }
  EXPECT_GT(pitches.size(), 20u);
}

// Sets the two volumes to complementary values, so a mix-up of the two channels shows in every row
// except 0.5, where both are equal.
TEST_F(AudioTest, VolumesAreStoredAndReachTheMixerInDecibels) {
  AudioController* audio = MakeController();
  struct Case {
    float volume;
    float decibels;
  };
  // Decibels are 20 * log10(volume): 0.5 gives -6.0206 and 0.1 gives -20. Zero has no logarithm
  // and 1e-30 would give -600, so both must end on the floor of -80.
  const Case cases[] = {{0.0f, -80.0f}, {1.0f, 0.0f}, {0.5f, -6.0206f}, {0.1f, -20.0f}, {1e-30f, -80.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.volume);
    audio->SetAudioVolume(c.volume, 1.0f - c.volume);
    float sfx = 1.0f, music = 1.0f;
    ASSERT_TRUE(eng::AudioMixer::Get().GetFloat("SFX_Volume", sfx));
    ASSERT_TRUE(eng::AudioMixer::Get().GetFloat("Background_Volume", music));
    EXPECT_NEAR(sfx, c.decibels, 1e-3f);
    EXPECT_NEAR(music, AudioController::ToDecibels(1.0f - c.volume), 1e-3f);
    EXPECT_EQ(AudioController::GetAudioVolumes(), std::make_pair(c.volume, 1.0f - c.volume));
  }
  EXPECT_TRUE(Db().IsPersisted("volume"));
  EXPECT_TRUE(Db().IsPersisted("music"));
}

TEST_F(AudioTest, StoredVolumesApplyWhenTheSceneStarts) {
  Db().SetData("volume", 0.0f, true);
  // Drops whatever value the mixer holds, so that the -80 read below must have been set while the
  // controller started. The volume is stored before that, since it is read at start-up.
  eng::AudioMixer::Get().ClearFloat("SFX_Volume");
  MakeController();
  float sfx = 0.0f;
  ASSERT_TRUE(eng::AudioMixer::Get().GetFloat("SFX_Volume", sfx));
  EXPECT_EQ(sfx, -80.0f);
  EXPECT_EQ(AudioController::GetAudioVolumes().second, 1.0f) << "music defaults to full volume";
}

// With StartDelay 0.5 the first track is due at 1.6 s. The test looks at 1.5 s, when nothing may
// play, and at 1.65 s, when exactly one source must.
TEST_F(AudioTest, BackgroundMusicPlaysItsClipsInTurnOnTheMusicGroup) {
  MakeController();
  auto* music = eng::NewGameObject("Music")->AddComponent<BackgroundAudio>();
  music->SFX = "music";
  music->StartDelay = 0.5f;
  const AudioMap& map = Map("music");
  const int k = map.index;

  StepSeconds(1.5);
  EXPECT_TRUE(Playing().empty()) << "the first track waits StartDelay + 1.1 s";
  StepSeconds(0.15);
  std::vector<eng::AudioSource*> now = Playing();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]->clip, map.audioClip[static_cast<size_t>(k)]);
  EXPECT_EQ(now[0]->outputAudioMixerGroup, eng::AudioMixer::Get().FindGroup("Background"));
  EXPECT_EQ(now[0]->pitch(), 1.0f);

  // The next track follows when the first has had its length.
  const float first = map.audioClip[static_cast<size_t>(k)]->length();
  // About 0.05 s of the track has already played, so this lands roughly 0.1 s after its end. The
  // shortest clip lasts 0.3 s, so the following track is still playing then.
  StepSeconds(first + 0.05);
  bool nextPlaying = false;
  // With two clips, (k + 1) % 2 is the other one. The loop accepts it on any playing source and
  // does not demand that it be the sole one.
  for (eng::AudioSource* s : Playing()) nextPlaying = nextPlaying || s->clip == map.audioClip[static_cast<size_t>((k + 1) % 2)];
  EXPECT_TRUE(nextPlaying);
}

// 0.1 + 0.9 + 1 = 2 s exactly: eight frames of 0.25 s end the countdown on 0, which starts the music.
TEST_F(AudioTest, MusicStartsWhenItsCountdownLandsExactlyOnZero) {
  MakeController();
  auto* music = eng::NewGameObject("Music")->AddComponent<BackgroundAudio>();
  music->SFX = "music";
  music->StartDelay = 0.9f;
  Step(7, 0.25);  // the first frame starts the countdown and takes its first step
  EXPECT_TRUE(Playing().empty());
  // Seven steps of 0.25 s take 2 s down to 0.25 s. Quarters are exact in binary, so plain equality
  // holds here.
  EXPECT_EQ(music->elapseTimeBackground, 0.25f);
  // The eighth step brings the countdown to 0 and must start the track in the same frame. A test
  // for "below zero" would start it one frame late.
  Step(1, 0.25);
  EXPECT_EQ(Playing().size(), 1u);
  EXPECT_GT(music->elapseTimeBackground, 0.0f) << "counting down the track";
}

// Failure to play leaves a countdown so large that 30 more seconds do not wear it down. Without
// that, the lookup would be repeated again and again for an id that cannot play.
TEST_F(AudioTest, MusicWithAnUnknownIdNeverPlaysAndNeverRetries) {
  MakeController();
  auto* music = eng::NewGameObject("Music")->AddComponent<BackgroundAudio>();
  music->SFX = "no_such_music";
  StepSeconds(2.0);
  EXPECT_GT(music->elapseTimeBackground, 1e30f) << "it gave up";
  StepSeconds(30.0, 0.5);
  EXPECT_TRUE(Sources().empty());
  EXPECT_GT(music->elapseTimeBackground, 1e30f);
}

TEST_F(AudioTest, ButtonsClickAndHoverAndActivationPlays) {
  MakeController();
  eng::GameObject* go = eng::NewGameObject("Button");
  auto* button = go->AddComponent<eng::Button>();
  auto* sounds = go->AddComponent<ButtonAudio>();
  Step();
  button->Press();
  std::vector<eng::AudioSource*> now = Playing();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]->clip, Map("button_click").audioClip[0]);
  EXPECT_EQ(now[0]->pitch(), 1.0f);
  eng::PointerEventData hover;
  // No frame runs between the press and the hover, so the click is still playing and the hover
  // sound needs a second source.
  sounds->OnPointerEnter(hover);
  EXPECT_EQ(Playing().size(), 2u);

  eng::GameObject* popup = eng::NewGameObject("Popup");
  // Switched off before the component is added, so that adding it does not count as being shown.
  popup->SetActive(false);
  auto* onShow = popup->AddComponent<EnableAudio>();
  onShow->SFX = "short";
  Step();
  EXPECT_EQ(Playing().size(), 2u) << "nothing while inactive";
  popup->SetActive(true);
  // Activation itself just sets the flag; the sound starts in the next frame's update, which
  // clears the flag again.
  EXPECT_TRUE(onShow->executeNextFrame);
  Step();
  EXPECT_FALSE(onShow->executeNextFrame);
  now = Playing();
  // Looks for the clip among all playing sources, because the click and hover sounds may not have
  // ended yet.
  EXPECT_TRUE(std::any_of(now.begin(), now.end(), [](eng::AudioSource* s) { return s->clip == Map("short").audioClip[0]; }));
}

}  // namespace

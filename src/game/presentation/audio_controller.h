// AudioController: every sound of the game plays by id through here. An id names an AudioConfig
// entry with one or more clips; successive plays of an id cycle through its clips, from a random
// clip chosen when the scene's controller sets up. Sound objects come from a first-in first-out
// pool: a finished sound disables its object, which puts it back in the queue.
//
//   if (auto* audio = AudioController::Instance()) audio->Play2DAudioClip("coin_earn", true);
//
// Two master volumes, effects ("volume") and music ("music"), live in the save store as linear
// 0..1 values and drive the mixer's "SFX_Volume" and "Background_Volume" in decibels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/core/component_singleton.h"

namespace eng {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
class GameObject;
}  // namespace eng

namespace game {

class AudioConfig;
class AudioPoolReturner;
class AutoDestroy;

// The parts of one pooled sound object. Callers may keep the shared item across frames: its
// references read as null once the object is gone.
struct AudioClipPoolItem {
  std::string id;  // the id last played; empty while idle
  eng::Ref<eng::AudioSource> audioSource;
  eng::Ref<AutoDestroy> autoDestroy;
  eng::Ref<AudioPoolReturner> audioPoolReturner;
};

using AudioItem = std::shared_ptr<AudioClipPoolItem>;

// First in, first out, over storage that only grows: a std::deque used as a queue allocates a new
// block every few dozen sounds as it walks through memory.
template <class T>
class FifoQueue {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  void clear() {
    for (T& slot : slots_) slot = T();
    head_ = count_ = 0;
  }
  void push_back(T value) {
    if (count_ == slots_.size()) Grow();
    slots_[(head_ + count_) % slots_.size()] = std::move(value);
    ++count_;
  }
  T pop_front() {
    T value = std::move(slots_[head_]);
    slots_[head_] = T();
    head_ = (head_ + 1) % slots_.size();
    --count_;
    return value;
  }

 private:
  void Grow() {
    std::vector<T> grown(slots_.empty() ? 8 : slots_.size() * 2);
    for (size_t i = 0; i < count_; ++i) grown[i] = std::move(slots_[(head_ + i) % slots_.size()]);
    slots_ = std::move(grown);
    head_ = 0;
  }
  std::vector<T> slots_;
  size_t head_ = 0;
  size_t count_ = 0;
};

class AudioController : public ComponentSingleton<AudioController> {
 public:
  static constexpr const char* DB_VOLUME_SLIDER = "volume";
  static constexpr const char* DB_MUSIC_SLIDER = "music";
  static constexpr const char* AUDIO_MIXER_SFX_VOLUME = "SFX_Volume";
  static constexpr const char* AUDIO_MIXER_BACKGROUND_VOLUME = "Background_Volume";
  static constexpr float kPitchVariation = 0.1f;

  // Designer-set: the sound object (a source, an AutoDestroy that disables rather than destroys,
  // an AudioPoolReturner), the mixer and its two groups (the engine's when left empty).
  std::shared_ptr<const eng::Prefab> audioSourcePrefab;
  eng::AudioMixer* AudioMixer = nullptr;
  eng::AudioMixerGroup* SfxAudioMixerGroup = nullptr;
  eng::AudioMixerGroup* BackgrundAudioMixerGroup = nullptr;

  FifoQueue<AudioItem> pooledItems;
  AudioConfig* config = nullptr;

  // Non-spatial. Null for an empty or unknown id.
  AudioItem Play2DAudioClip(std::string_view id, bool rangePitch);
  // The id's next clip at `position`, fully spatial. Null for an empty or unknown id.
  AudioItem Play3DAudioClip(std::string_view id, const eng::Vec3& position, bool rangePitch, bool highPrio);
  AudioItem Play3DAudioClip(const std::shared_ptr<eng::AudioClip>& clip, const eng::Vec3& position, bool rangePitch,
                            bool highPrio);
  // Plays at the object's position and keeps the sound there as the object moves.
  AudioItem Attach3DAudipClip(std::string_view id, eng::GameObject* object, bool rangePitch, bool highPrio);

  void ReturnToPool(const AudioItem& item);

  // Stores both volumes (saved at the next save moment) and applies them.
  void SetAudioVolume(float volume, float music);
  // Sets the mixer parameters from the stored volumes.
  void InitAudioVolumes();
  // (effects, music), each 1 unless stored.
  static std::pair<float, float> GetAudioVolumes();
  // 20 log10(volume), and -80 dB (silence) for volumes below the smallest positive float.
  static float ToDecibels(float volume);

 protected:
  void AwakeSingleton() override;

 private:
  AudioItem TakeItem();
  AudioItem CreateItem();
};

// On each pooled sound object: hands its item back when the object is disabled.
class AudioPoolReturner : public eng::Component {
 public:
  inline static eng::Ref<AudioController> audioController;
  AudioItem audioClipPoolItem;

  void Start() override;
  void OnDisable() override;
};

}  // namespace game

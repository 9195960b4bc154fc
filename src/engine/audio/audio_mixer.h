// AudioMixer: output groups with volumes in decibels, exposed parameters, the voice limit, and the
// once-a-frame hand-over of what should be heard to the output (an EngineSystem; it runs at the
// render step, after every phase that may start or stop sounds).
//
// Groups: "Master", with "SFX" and "Background" under it. Exposed parameters: "SFX_Volume" and
// "Background_Volume", the volumes of those groups in dB (gain = 10^(dB/20); -80 dB and below is
// silence; clamped to [-80, 20]). A write is read back at once, reaches the output at the end of
// the frame, and lasts for the process, across scene loads.
//
// Voices: at most voiceLimit() sources are heard (32 unless set; up to 64). The others keep
// playing silently (virtual) and are heard again, at their current time, when voices free up.
// Who keeps a voice: lower priority number first; then the louder (volume, group volumes and 3D
// attenuation); then the one that started earlier, so an equal newcomer never cuts a sound off.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_renderer.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"

namespace eng {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixerGroup* parent() const { return parent_; }
  float volumeDecibels() const { return volumeDb_; }
  // This group's gain times its parents'.
  float gain() const;

 private:
  friend class AudioMixer;
  AudioMixerGroup(std::string name, AudioMixerGroup* parent) : name_(std::move(name)), parent_(parent) {}
  std::string name_;
  AudioMixerGroup* parent_;
  float volumeDb_ = 0.0f;
  float linear_ = 1.0f;  // 10^(volumeDb_/20), kept so per-source mixing does no pow
};

class AudioMixer final : public EngineSystem {
 public:
  static constexpr int kDefaultVoiceLimit = 32;

  // The one mixer; registered with the runtime on first use.
  static AudioMixer& Get();

  // Groups live for the process, so sources may keep plain pointers to them.
  AudioMixerGroup* master() { return groups_[0].get(); }
  AudioMixerGroup* FindGroup(std::string_view name);

  // Exposed parameters; false for an unknown name (or a NaN value, which is ignored).
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;
  // Back to 0 dB.
  bool ClearFloat(std::string_view name);

  void SetVoiceLimit(int voices);  // clamped to [1, 64]
  int voiceLimit() const { return voiceLimit_; }
  int playingSourceCount() const { return static_cast<int>(playing_.size()); }
  int audibleVoiceCount() const { return audible_; }

  // Opens the sound device through SDL (falls back to SDL's dummy driver); false, keeping the
  // current output, when nothing opens.
  bool OpenDeviceOutput(const char* driver = nullptr);
  // Back to the silent output (closes the device).
  void UseNullOutput();
  AudioOutput& output() { return *output_; }

  // The mixer's clock in seconds: real time, stopped while the application is paused.
  double Now() const;

  // Once a frame (at the render step): retires finished sources, chooses who is heard, publishes.
  void Render() override;
  // A fresh world: no sources or listeners, parameters and voice limit back to their defaults.
  void OnWorldReset() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Slot {
    bool inUse = false;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;  // kept while the audio thread may read it
    uint32_t serial = 0;
  };
  struct Retired {
    std::shared_ptr<const AudioClip> clip;
    uint64_t afterSequence;
  };
  struct Exposed {
    const char* name;
    int group;
  };

  AudioMixer();
  void AddPlaying(AudioSource* source);
  void RemovePlaying(AudioSource* source);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

  void AdvanceClock();
  // The phases of Render, in order.
  void FollowApplicationPause();
  const AudioListener* ActiveListener() const;
  void CollectPlayingSources(const AudioListener* listener);
  void FreeOrphanedVoices();
  void RankSources();
  int ChooseHeardSources();
  void FillVoiceTable();
  void PublishVoiceTable();
  void ComputeGains(AudioSource* s, const AudioListener* listener);
  void FreeVoice(int slot);
  void AssignVoice(AudioSource* s);
  void FillCommand(AudioSource* s, bool restart);
  void RetireClip(std::shared_ptr<const AudioClip> clip);
  void FreeAllVoices();
  void ReleaseRetired();

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
  std::unique_ptr<AudioOutput> output_;
  std::vector<Ref<AudioSource>> playing_;
  std::vector<AudioSource*> frameSources_;  // this frame's live playing sources (never kept past Render)
  std::vector<Ref<AudioListener>> listeners_;
  std::vector<Retired> retired_;
  std::vector<Slot> slots_;
  VoiceTable table_;
  uint32_t nextPlayId_ = 1;
  uint64_t nextPlayOrder_ = 1;
  int voiceLimit_ = kDefaultVoiceLimit;
  int audible_ = 0;
  bool tableDirty_ = false;
  bool outputPaused_ = false;
  double clock_ = 0.0;
  double clockRealtime_ = 0.0;  // Time::realtimeSinceStartup when clock_ was last advanced
};

}  // namespace eng

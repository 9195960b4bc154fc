// AudioSource: plays a clip from a GameObject.
//
// Playback is kept on the main thread: `time()` and `isPlaying()` follow the mixer's clock (real
// time, frozen while the application is paused) at the source's pitch, whatever the output, so a
// headless run reads the same state as a run with a sound card. A sound's clock starts at the
// mixer update that first hands it to the output (the end of the frame that called Play), so a
// sound started after that point in a frame, or between frames, is heard from its very start. Which playing sources are actually
// heard is decided by the mixer at the end of each frame (see AudioMixer: voice limit).
// Disabling the component or deactivating its object stops it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace eng {

class AudioMixerGroup;

class AudioSource : public Component {
 public:
  static constexpr int kHighestPriority = 0;
  static constexpr int kLowestPriority = 256;
  static constexpr float kMaxPitch = 4.0f;

  AudioSource() = default;
  AudioSource(const AudioSource& other);  // copies the settings; a copy starts silent
  ~AudioSource() override;

  // The clip the next Play uses; changing it does not affect a sound already playing.
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;        // linear, 0..1
  float spatialBlend = 0.0f;  // 0: 2D (no attenuation or panning), 1: fully 3D; may change while playing
  int priority = 128;         // 0 highest .. 256 lowest: who keeps a voice when voices run out
  AudioMixerGroup* outputAudioMixerGroup = nullptr;  // null: straight to the master group
  float minDistance = 1.0f;   // 3D: full volume up to here, then volume falls as minDistance / distance
  float maxDistance = 500.0f; // 3D: no further attenuation beyond here
  bool playOnAwake = false;   // play whenever the component becomes enabled on an active object

  // Plays `clip` from its start (a playing source restarts). Ignored, with a warning, on a
  // disabled source or an inactive object; ignored without a clip.
  void Play();
  void Stop();
  // True from Play until Stop, or until a non-looping clip has played to its end.
  bool isPlaying() const;
  // Seconds into the clip (wrapped for loops); 0 when not playing.
  float time() const;
  // Moves the playing sound to `seconds` into its clip (clamped); ignored when not playing.
  void SetTime(float seconds);
  // Pitch is also the playback rate: 2 plays an octave up in half the time. Clamped to [0, 4].
  float pitch() const { return pitch_; }
  void SetPitch(float value);
  // Playing but given no voice at the last mixer update (voices ran out, or it would be inaudible).
  bool isVirtual() const { return isPlaying() && voice_ < 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioMixer;
  double Elapsed(double now) const;  // clip seconds since the start, unwrapped

  std::shared_ptr<const AudioClip> playingClip_;
  bool playing_ = false;
  float pitch_ = 1.0f;
  double startClock_ = 0.0;  // mixer clock when `offset_` held
  double offset_ = 0.0;      // clip seconds at startClock_
  uint32_t serial_ = 0;      // bumped by Play and SetTime: the voice restarts where we say
  bool clockPending_ = false; // the clock starts at the next mixer update, when it can first be heard
  uint64_t playOrder_ = 0;   // older sounds keep their voice against equal newcomers
  // Mixer bookkeeping, refreshed every frame.
  int mixIndex_ = -1;        // index in the mixer's playing list
  int voice_ = -1;           // voice slot, -1 when virtual
  float gainLeft_ = 0.0f;
  float gainRight_ = 0.0f;
  float audibility_ = 0.0f;
  bool heard_ = false;
};

}  // namespace eng

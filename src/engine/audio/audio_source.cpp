/*
 * Tracks a sound's position by arithmetic on the mixer's clock instead of counting samples, so
 * isPlaying and time also work for sources nobody hears. Play, SetTime and SetPitch store a new
 * base in offset_ and startClock_, and Elapsed extrapolates from it at the current pitch. Play
 * adds the source to the mixer, and Stop or destruction removes it.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace eng {

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      loop(o.loop),
      volume(o.volume),
      spatialBlend(o.spatialBlend),
      priority(o.priority),
      outputAudioMixerGroup(o.outputAudioMixerGroup),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      playOnAwake(o.playOnAwake),
      pitch_(o.pitch_) {}

AudioSource::~AudioSource() {
  if (mixIndex_ >= 0 || voice_ >= 0) AudioMixer::Get().RemovePlaying(this);
}

// With offset_ 2, startClock_ 10 and pitch_ 1.5, a clock of 14 gives 2 + 4 * 1.5 = 8 clip seconds.
double AudioSource::Elapsed(double now) const { return offset_ + (now - startClock_) * pitch_; }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource: cannot play a disabled source or one on an inactive object", this);
    return;
  }
  if (!clip || clip->samples() == 0) {
    Stop();
    return;
  }
  AudioMixer& mixer = AudioMixer::Get();
  playingClip_ = clip;
  playing_ = true;
  offset_ = 0.0;
  startClock_ = mixer.Now();
  clockPending_ = true;
  ++serial_;
  playOrder_ = mixer.nextPlayOrder_++;
  mixer.AddPlaying(this);
}

void AudioSource::Stop() {
  playing_ = false;
  playingClip_.reset();
  if (mixIndex_ >= 0 || voice_ >= 0) AudioMixer::Get().RemovePlaying(this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !playingClip_) return false;
  // loop is read live: clearing it 5 s into a looping 2 s clip ends the sound at once, as Elapsed
  // is already past the length.
  return loop || Elapsed(AudioMixer::Get().Now()) < playingClip_->length();
}

float AudioSource::time() const {
  if (!isPlaying()) return 0.0f;
  const double elapsed = Elapsed(AudioMixer::Get().Now());
  return static_cast<float>(loop ? std::fmod(elapsed, static_cast<double>(playingClip_->length())) : elapsed);
}

void AudioSource::SetTime(float seconds) {
  if (!isPlaying() || std::isnan(seconds)) return;
  offset_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(playingClip_->length()));
  startClock_ = AudioMixer::Get().Now();
  clockPending_ = true;
  ++serial_;
}

void AudioSource::SetPitch(float value) {
  if (std::isnan(value)) return;
  value = std::clamp(value, 0.0f, kMaxPitch);
  if (playing_) {
    // Re-base so the time already played keeps its old rate.
    const double now = AudioMixer::Get().Now();
    offset_ = Elapsed(now);
    startClock_ = now;
  }
  // Assigned after the re-base because Elapsed needs the old pitch_. serial_ is untouched, so the
  // voice is not restarted.
  pitch_ = value;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng

/*
 * Registers the listener with the mixer while enabled, and withdraws it on destruction if still
 * registered.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_mixer.h"

namespace eng {

void AudioListener::OnEnable() { AudioMixer::Get().AddListener(this); }

void AudioListener::OnDisable() { AudioMixer::Get().RemoveListener(this); }

AudioListener::~AudioListener() {
  if (registered_) AudioMixer::Get().RemoveListener(this);
}

}  // namespace eng

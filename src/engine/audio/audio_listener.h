// AudioListener: the ears for 3D sound. The most recently enabled listener on an active object is
// used; with none, 3D sources play as if at the listener (no attenuation, centred).
#pragma once

#include "engine/core/component.h"

namespace eng {

class AudioListener : public Component {
 public:
  AudioListener() = default;
  AudioListener(const AudioListener& other) : Component(other) {}  // a copy registers when enabled
  void OnEnable() override;
  void OnDisable() override;
  ~AudioListener() override;

 private:
  friend class AudioMixer;
  bool registered_ = false;
};

}  // namespace eng

// Small components that play sounds through the AudioController: on request (AudioTrigger), as
// background music (BackgroundAudio), on a button's press and hover (ButtonAudio), and when an
// object becomes active (EnableAudio).
#pragma once

#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "game/presentation/audio_controller.h"

namespace game {

// Designers bind Play to animation or UI events.
class AudioTrigger : public eng::Component {
 public:
  // Plays the sound with pitch variation, when the scene has an AudioController.
  void Play(const std::string& sfx);
};

// Music: the id's clips one after the other, in cycling order, for as long as the scene lives.
// The first starts StartDelay + 1.1 s after the scene starts. An id that plays nothing stops the
// music for good (no retries).
class BackgroundAudio : public eng::Component {
 public:
  std::string SFX;
  float StartDelay = 0.0f;
  float elapseTimeBackground = 0.1f;  // seconds until the next track

  void Start() override;
  void Update() override;
};

// Plays its id as a loop from the scene's start until the object goes (the sea, the wind).
class AmbientAudio : public eng::Component {
 public:
  std::string SFX;

  void Start() override;
  void OnDestroy() override;

 private:
  AudioItem item_;
};

class ButtonAudio : public eng::Component, public eng::IPointerEnterHandler {
 public:
  ButtonAudio() = default;
  // A copy keeps the designer values and registers on its own button when it starts.
  ButtonAudio(const ButtonAudio& other)
      : eng::Component(other),
        eng::IPointerEnterHandler(other),
        onPressAudioId(other.onPressAudioId),
        onHoverEnterAudioId(other.onHoverEnterAudioId) {}

  std::string onPressAudioId = "button_click";
  std::string onHoverEnterAudioId = "button_hover";
  eng::Ref<eng::Button> button;  // the button on the same object when left empty

  void Start() override;
  void OnDestroy() override;
  void OnPointerEnter(eng::PointerEventData& e) override;

 private:
  eng::ListenerToken clickToken_ = 0;
  bool listening_ = false;
};

// Plays SFX (with pitch variation) in the late update after its object becomes active.
class EnableAudio : public eng::Component {
 public:
  std::string SFX;
  bool executeNextFrame = false;

  void OnEnable() override;
  void LateUpdate() override;
};

}  // namespace game

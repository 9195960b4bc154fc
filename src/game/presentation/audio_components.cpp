#include "game/presentation/audio_components.h"

#include "game/presentation/auto_destroy.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "game/presentation/audio_controller.h"

namespace game {

void AudioTrigger::Play(const std::string& sfx) {
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(sfx, true);
}

void AmbientAudio::Start() {
  AudioController* audio = AudioController::Instance();
  item_ = audio ? audio->Play2DAudioClip(SFX, false) : nullptr;
  if (!item_) return;
  // Held for the whole visit: looping, and not handed back to the pool when the clip ends.
  if (eng::AudioSource* source = item_->audioSource.Get()) source->loop = true;
  if (AutoDestroy* countdown = item_->autoDestroy.Get()) countdown->Stop();
}

void AmbientAudio::OnDestroy() {
  if (item_ && item_->audioSource.Get()) item_->audioSource->loop = false;
  item_.reset();
}

void BackgroundAudio::Start() { elapseTimeBackground += StartDelay + 1.0f; }

void BackgroundAudio::Update() {
  if (!(elapseTimeBackground > 0.0f)) return;
  elapseTimeBackground -= eng::Time::deltaTime;
  // Reaching 0 exactly counts as done: frame times that add up to the delay would otherwise
  // leave the countdown at 0, where it neither runs nor plays, and the scene silent.
  if (elapseTimeBackground > 0.0f) return;
  AudioController* audio = AudioController::Instance();
  // Unvaried pitch keeps the playing time equal to the clip length, which is what the countdown is
  // set to below.
  AudioItem item = audio ? audio->Play2DAudioClip(SFX, false) : nullptr;
  eng::AudioSource* source = item ? item->audioSource.Get() : nullptr;
  if (!source || !source->clip) {
    // Subtracting frame times from the largest float leaves it unchanged, so the music never tries
    // again.
    elapseTimeBackground = std::numeric_limits<float>::max();
    return;
  }
  // The play call routed the source to the effects group; this puts it under the music volume.
  source->outputAudioMixerGroup = audio->BackgrundAudioMixerGroup;
  elapseTimeBackground = source->clip->length();
}

void ButtonAudio::Start() {
  if (!button) button = GetComponent<eng::Button>();
  eng::Button* target = button.Get();
  if (!target) return;
  // The lambda holds a raw this, so OnDestroy must remove it by token, or a later click would call
  // a destroyed component.
  clickToken_ = target->onClick.Add([this] {
    if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(onPressAudioId, false);
  });
  listening_ = true;
}

void ButtonAudio::OnDestroy() {
  if (!listening_) return;
  listening_ = false;
  if (eng::Button* target = button.Get()) target->onClick.Remove(clickToken_);
}

void ButtonAudio::OnPointerEnter(eng::PointerEventData&) {
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(onHoverEnterAudioId, false);
}

void EnableAudio::OnEnable() { executeNextFrame = true; }

void EnableAudio::LateUpdate() {
  if (!executeNextFrame) return;
  // Cleared before the empty check, so an activation is handled once.
  executeNextFrame = false;
  if (SFX.empty()) return;
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(SFX, true);
}

}  // namespace game

/*
 * Plays clips on pooled sound objects and applies the stored volumes. The id versions choose a
 * clip and end in the clip overload of Play3DAudioClip, which takes an idle item or creates one,
 * configures its source and starts it. When the object is later disabled, AudioPoolReturner hands
 * the item back for reuse, so an item a caller has kept may by then be playing another sound.
 * Volumes go from the database to the mixer, converted to decibels.
 */
#include "game/presentation/audio_controller.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/decibels.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/core/database.h"
#include "game/data/audio_config.h"
#include "game/presentation/anchor_game_object.h"
#include "game/presentation/auto_destroy.h"

namespace game {

// Values already set are kept. The mixer must be resolved before its groups are looked up and
// before the volumes are applied.
void AudioController::AwakeSingleton() {
  pooledItems.clear();
  if (!AudioMixer) AudioMixer = &eng::AudioMixer::Get();
  if (!SfxAudioMixerGroup) SfxAudioMixerGroup = AudioMixer->FindGroup("SFX");
  if (!BackgrundAudioMixerGroup) BackgrundAudioMixerGroup = AudioMixer->FindGroup("Background");
  if (!config) {
    config = AudioConfig::Instance();
    // Every scene starts each id at a random clip, so the first plays do not always sound alike.
    for (const auto& [id, map] : AudioConfig::GetCache())
      if (map && !map->audioClip.empty()) map->index = eng::Random::Range(0, static_cast<int>(map->audioClip.size()));
  }
  // The stored volumes hold from the first sound of the scene on, not only once the settings
  // panel has been opened.
  InitAudioVolumes();
}

AudioItem AudioController::Play2DAudioClip(std::string_view id, bool rangePitch) {
  // Borrows the 3D path at the origin; the blend of 0 set below then makes the position
  // irrelevant.
  AudioItem item = Play3DAudioClip(id, eng::Vec3(0.0f), rangePitch, true);
  if (!item) return nullptr;
  item->id = std::string(id);
  if (eng::AudioSource* source = item->audioSource.Get()) source->spatialBlend = 0.0f;
  return item;
}

AudioItem AudioController::Play3DAudioClip(std::string_view id, const eng::Vec3& position, bool rangePitch,
                                           bool highPrio) {
  if (id.empty() || !AudioConfig::ContainsAudio(id)) return nullptr;
  AudioMap* map = AudioConfig::GetAudio(id);
  if (!map || map->audioClip.empty()) return nullptr;
  const auto count = static_cast<int32_t>(map->audioClip.size());
  if (map->index < 0 || map->index >= count) map->index = 0;
  const std::shared_ptr<eng::AudioClip>& clip = map->audioClip[static_cast<size_t>(map->index)];
  // The index lives in the shared map, so all callers advance one rotation: with 3 clips, index 2
  // plays the third and wraps to 0.
  map->index = (map->index + 1) % count;
  AudioItem item = Play3DAudioClip(clip, position, rangePitch, highPrio);
  if (item) item->id = std::string(id);
  return item;
}

AudioItem AudioController::Play3DAudioClip(const std::shared_ptr<eng::AudioClip>& clip, const eng::Vec3& position,
                                           bool rangePitch, bool highPrio) {
  if (!clip) return nullptr;
  AudioItem item = TakeItem();
  eng::AudioSource* source = item ? item->audioSource.Get() : nullptr;
  if (!source) return nullptr;

  // A reused source still holds its last sound's settings, so they are rewritten before Play.
  source->loop = false;
  source->transform()->SetPosition(position);
  source->clip = clip;
  source->priority = highPrio ? eng::AudioSource::kHighestPriority : eng::AudioSource::kLowestPriority;
  source->spatialBlend = 1.0f;
  source->outputAudioMixerGroup = SfxAudioMixerGroup;
  source->SetPitch(rangePitch ? 1.0f + eng::Random::Range(-kPitchVariation, kPitchVariation) : 1.0f);
  source->Play();

  if (AutoDestroy* release = item->autoDestroy.Get()) {
    release->destroyAfter = clip->length() * source->pitch() * 2.0f;
    release->ResetAutoDestroy();
  }
  return item;
}

AudioItem AudioController::Attach3DAudipClip(std::string_view id, eng::GameObject* object, bool rangePitch,
                                             bool highPrio) {
  if (!object) return nullptr;
  AudioItem item = Play3DAudioClip(id, object->transform()->position(), rangePitch, highPrio);
  eng::AudioSource* source = item ? item->audioSource.Get() : nullptr;
  if (!source) return nullptr;
  auto* anchor = source->GetComponent<AnchorGameObject>();
  if (!anchor) anchor = source->gameObject()->AddComponent<AnchorGameObject>();
  // With auto-destroy off, losing the object only ends the following: the sound stays at its last
  // position and is not cut short by the anchor.
  anchor->AnchorTo(object->transform(), eng::Vec3(0.0f), false, false);
  return item;
}

AudioItem AudioController::TakeItem() {
  // The oldest idle item whose object still exists; one destroyed by someone else is dropped.
  while (!pooledItems.empty()) {
    AudioItem item = pooledItems.pop_front();
    eng::AudioSource* source = item ? item->audioSource.Get() : nullptr;
    if (!source || source->gameObject()->IsMarkedForDestroy()) continue;
    // Idle items were queued when their object was disabled, so it has to be active again before
    // Play.
    source->gameObject()->SetActive(true);
    return item;
  }
  return CreateItem();
}

AudioItem AudioController::CreateItem() {
  if (!audioSourcePrefab || !*audioSourcePrefab) {
    eng::Log::Error("AudioController has no sound object template; nothing plays", this);
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(*audioSourcePrefab);
  if (!go) return nullptr;
  auto item = std::make_shared<AudioClipPoolItem>();
  item->audioSource = go->GetComponentInChildren<eng::AudioSource>(true);
  item->autoDestroy = go->GetComponentInChildren<AutoDestroy>(true);
  AudioPoolReturner* returner = go->GetComponentInChildren<AudioPoolReturner>(true);
  item->audioPoolReturner = returner;
  if (!item->audioSource) {
    eng::Log::Error("The sound object template has no AudioSource", this);
    // The instance is useless without a source and would otherwise stay in the scene.
    eng::Destroy(go);
    return nullptr;
  }
  // Without this link OnDisable would have no item to hand back, and the object would not be
  // reused.
  if (returner) returner->audioClipPoolItem = item;
  // This controller made the object, so it is the one to return to (before its first Start).
  AudioPoolReturner::audioController = this;
  return item;
}

// Call once per release: an item queued twice would be given to two sounds. An item whose object
// is being destroyed may be queued too; TakeItem drops it.
void AudioController::ReturnToPool(const AudioItem& item) {
  if (!item) return;
  item->id.clear();
  pooledItems.push_back(item);
}

// A gain of 1 is 0 dB, 0.5 about -6 dB.
float AudioController::ToDecibels(float volume) { return eng::GainToDecibels(volume); }

// Stores both values first, then applies them by reading back, so startup and the settings share
// one path to the mixer.
void AudioController::SetAudioVolume(float volume, float music) {
  Database& db = Database::Instance();
  db.SetData(DB_VOLUME_SLIDER, volume, true);
  db.SetData(DB_MUSIC_SLIDER, music, true);
  InitAudioVolumes();
}

void AudioController::InitAudioVolumes() {
  // Falls back to the global mixer, so this also works before AwakeSingleton has run.
  eng::AudioMixer* mixer = AudioMixer ? AudioMixer : &eng::AudioMixer::Get();
  const auto [volume, music] = GetAudioVolumes();
  mixer->SetFloat(AUDIO_MIXER_SFX_VOLUME, ToDecibels(volume));
  mixer->SetFloat(AUDIO_MIXER_BACKGROUND_VOLUME, ToDecibels(music));
}

std::pair<float, float> AudioController::GetAudioVolumes() {
  Database& db = Database::Instance();
  // Both default to full volume until a value has been stored.
  return {db.GetData(DB_VOLUME_SLIDER, 1.0f), db.GetData(DB_MUSIC_SLIDER, 1.0f)};
}

// ---- AudioPoolReturner ----

void AudioPoolReturner::Start() {
  if (!audioController) audioController = AudioController::Instance();
}

void AudioPoolReturner::OnDisable() {
  // The reference is empty once the controller is gone, so objects disabled after it are not
  // returned.
  if (AudioController* controller = audioController.Get()) controller->ReturnToPool(audioClipPoolItem);
}

}  // namespace game

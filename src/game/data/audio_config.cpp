/*
 * Reads sound entries from JSON into a config's own list and publishes them by id in one cache
 * that lives as long as the program. Read fills the list alone; an id can be found after
 * Initialize has put the entry's shared pointer in the cache.
 */
#include "game/data/audio_config.h"

#include "engine/audio/audio_clip.h"
#include "engine/platform/resources.h"
#include "game/data/config_reader.h"

namespace game {

namespace {
AudioConfig::Cache& TheCache() {
  static AudioConfig::Cache cache;
  return cache;
}
}  // namespace

void AudioConfig::Initialize() {
  for (const auto& entry : AudioClips)
    if (entry) TheCache()[entry->id] = entry;
}

const AudioConfig::Cache& AudioConfig::GetCache() { return TheCache(); }

bool AudioConfig::ContainsAudio(std::string_view id) { return TheCache().find(id) != TheCache().end(); }

AudioMap* AudioConfig::GetAudio(std::string_view id) {
  auto it = TheCache().find(id);
  return it == TheCache().end() ? nullptr : it->second.get();
}

void AudioConfig::Read(ConfigReader& r) {
  // An absent or null key leaves the list as it was; otherwise the old entries are gone even if an
  // item then throws.
  if (!r.Has("AudioClips")) return;
  AudioClips.clear();
  r.ReadObjects("AudioClips", [this](ConfigReader& item) {
    auto entry = std::make_shared<AudioMap>();
    item.Read("id", entry->id);
    std::vector<std::string> paths;
    item.Read("audioClip", paths);
    for (size_t i = 0; i < paths.size(); ++i) {
      auto clip = eng::Resources::Load<eng::AudioClip>(paths[i]);
      // Fail throws, so no entry ends up holding a null clip.
      if (!clip)
        item.Fail("audioClip[" + std::to_string(i) + "]", "no sound clip is registered at \"" + paths[i] + "\"");
      entry->audioClip.push_back(std::move(clip));
    }
    item.Read("index", entry->index);
    AudioClips.push_back(std::move(entry));
  });
}

}  // namespace game

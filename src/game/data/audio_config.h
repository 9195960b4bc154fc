// AudioConfig: sound clips by id, in a cache shared by every AudioConfig (later entries of an id
// replace earlier ones; never emptied). An entry's `index` is where the audio controller is in
// cycling through the entry's clips, so the cache shares the entries rather than copying them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/scriptable_object.h"
#include "game/core/static_scriptable.h"
#include "game/data/ordered_map.h"

namespace eng {
class AudioClip;
}

namespace game {

class ConfigReader;

struct AudioMap {
  std::string id;
  std::vector<std::shared_ptr<eng::AudioClip>> audioClip;
  int32_t index = 0;
};

class AudioConfig : public StaticScriptable<AudioConfig>, public IRequiresInitScriptable {
 public:
  using Cache = std::unordered_map<std::string, std::shared_ptr<AudioMap>, TextHash, std::equal_to<>>;

  std::vector<std::shared_ptr<AudioMap>> AudioClips;

  void Initialize() override;

  static const Cache& GetCache();
  static bool ContainsAudio(std::string_view id);
  // The entry; callers ask ContainsAudio first (null for an unknown id).
  static AudioMap* GetAudio(std::string_view id);

  // Reads "AudioClips": [{ "id": ..., "audioClip": [clip resource paths], "index": n }]; clips
  // are the ones registered in memory under those paths. Throws ConfigError.
  void Read(ConfigReader& reader);
};

}  // namespace game

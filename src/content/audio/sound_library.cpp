#include "content/audio/sound_library.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/cached_clip.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "engine/platform/startup.h"

namespace content {

ClipRecipe ClipRecipe::FromSynth(eng::SynthRecipe recipe) {
  std::string name = recipe.name;
  return ClipRecipe{std::move(name), [recipe = std::move(recipe)] { return eng::Synthesize(recipe); }};
}

std::vector<SoundSet> AllSoundRecipes() {
  std::vector<SoundSet> all = SoundEffectRecipes();
  for (SoundSet& set : MusicRecipes()) all.push_back(std::move(set));
  return all;
}

std::string SoundResourcePath(std::string_view clipName) { return "Audio/" + std::string(clipName); }

void RegisterGameSounds() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  for (const SoundSet& set : AllSoundRecipes()) {
    for (const ClipRecipe& recipe : set.variations) {
      // Made at the first start of a build, read back from the asset cache at the next ones.
      const std::string path = SoundResourcePath(recipe.name);
      std::shared_ptr<eng::AudioClip> clip = eng::CachedClip(path, 0, recipe.build);
      if (!clip) continue;  // the synthesiser logged why; the configuration check names the missing clip
      eng::Resources::Register(path, std::move(clip));
    }
  }
}

namespace {
// Before the first scene, so the audio configuration finds every clip when it is read.
const bool registered = (eng::Startup::Register(&RegisterGameSounds), true);
}  // namespace

}  // namespace content

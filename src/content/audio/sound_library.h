// The game's sounds: small synthesiser recipes, grouped by the id the game plays them by, turned
// into clips once at start-up and registered as resources under "Audio/<clip name>", where the
// audio configuration ("Config/AudioConfig.json") picks them up by path.
//
// Frequent sounds come in several variations (slightly different pitch, length or noise), which
// the audio controller cycles through so that a burst of the same sound does not sound mechanical.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth.h"

namespace content {

// One clip: its name and how to make it (most are a single synthesiser recipe; music sections
// are mixed from bars rendered once and reused).
struct ClipRecipe {
  std::string name;
  std::function<std::shared_ptr<eng::AudioClip>()> build;

  static ClipRecipe FromSynth(eng::SynthRecipe recipe);
};

struct SoundSet {
  std::string id;                       // the id code and designers play
  std::vector<ClipRecipe> variations;   // each becomes one clip; effects are named "<id>_<n>" (n from 1)
};

// Every sound effect, in a fixed order.
std::vector<SoundSet> SoundEffectRecipes();
// The background music: "music_menu" and "music_combat", each a few sections that play in turn.
std::vector<SoundSet> MusicRecipes();
// Both lists.
std::vector<SoundSet> AllSoundRecipes();

// "Audio/" + clip name: where a clip is registered.
std::string SoundResourcePath(std::string_view clipName);

// Synthesises every clip and registers it (once per process; later calls do nothing). Runs as a
// start-up hook; tools and tests that read the audio configuration call it themselves.
void RegisterGameSounds();

}  // namespace content

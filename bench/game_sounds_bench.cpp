// Start-up cost of the game's sounds: synthesising every effect and every music section from
// their recipes (what RegisterGameSounds does before the first scene).
#include <benchmark/benchmark.h>

#include "content/audio/sound_library.h"

namespace {

void SynthesiseSets(benchmark::State& state, std::vector<content::SoundSet> (*recipes)()) {
  double seconds = 0.0;
  for (auto _ : state) {
    // Fresh recipes each time: music sections share bars rendered by the first of them.
    const std::vector<content::SoundSet> sets = recipes();
    seconds = 0.0;
    for (const content::SoundSet& set : sets)
      for (const content::ClipRecipe& recipe : set.variations) {
        auto clip = recipe.build();
        seconds += clip->length();
        benchmark::DoNotOptimize(clip);
      }
  }
  state.counters["audio_seconds"] = seconds;
}

void BM_SynthesiseSoundEffects(benchmark::State& state) { SynthesiseSets(state, &content::SoundEffectRecipes); }
void BM_SynthesiseMusic(benchmark::State& state) { SynthesiseSets(state, &content::MusicRecipes); }

BENCHMARK(BM_SynthesiseSoundEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace

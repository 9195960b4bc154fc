// The audio controller's cost per sound: taking a pooled sound object, configuring and starting
// it, and handing it back when it ends. The pool is warm, so a play makes no object and should
// allocate nothing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/alloc_counter.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "game/core/scriptable_instance.h"
#include "game/data/audio_config.h"
#include "game/data/template_library.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/auto_destroy.h"

namespace {

void BM_PlayPooledSound(benchmark::State& state) {
  eng::Application::SetPersistentDataPath((std::filesystem::temp_directory_path() / "glyphward-bench").string());
  eng::Runtime::Get().Reset();
  auto config = std::make_shared<game::AudioConfig>();
  auto map = std::make_shared<game::AudioMap>();
  map->id = "pop";
  for (int i = 0; i < 4; ++i) map->audioClip.push_back(eng::AudioClip::FromFloat("pop", std::vector<float>(2400, 0.2f), 1, 48000));
  config->AudioClips.push_back(map);
  {
    eng::ConstructionScope scope;
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {config};
    eng::NewGameObject("Effects")->AddComponent<game::AutoDestroyController>();
  }
  auto* audio = eng::NewGameObject("Audio")->AddComponent<game::AudioController>();
  audio->audioSourcePrefab = game::TemplateLibrary::Find("audio_source");

  // Warm the pool and the queue's storage.
  std::vector<game::AudioItem> warm;
  for (int i = 0; i < 16; ++i) warm.push_back(audio->Play2DAudioClip("pop", true));
  for (auto& item : warm) item->audioSource->gameObject()->SetActive(false);
  warm.clear();

  const uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    game::AudioItem item = audio->Play2DAudioClip("pop", true);
    benchmark::DoNotOptimize(item.get());
    item->audioSource->gameObject()->SetActive(false);  // what the end of the sound does
  }
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_PlayPooledSound)->Unit(benchmark::kNanosecond);

}  // namespace

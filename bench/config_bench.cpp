// Configuration assets: reading the shipped files at start-up, and the effect pool's Spawn in play.
// Goals: the whole configuration under 1 ms; a pooled Spawn allocates nothing and costs well under
// a microsecond with dozens of instances of its id alive.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/alloc_counter.h"
#include "content/audio/sound_library.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "game/data/config_library.h"
#include "game/data/config_reader.h"
#include "game/data/template_library.h"
#include "game/data/vfx_config.h"

namespace {

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_LoadShippedConfiguration(benchmark::State& state) {
  // The audio configuration names the synthesised clips: they exist before it is read, as in the game.
  content::RegisterGameSounds();
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    game::ConfigLibrary library;
    library.Load({});
    if (!library.LoadedCleanly()) {
      state.SkipWithError(library.LoadErrors().front().what());
      break;
    }
    benchmark::DoNotOptimize(library.gameConfig.get());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_LoadShippedConfiguration)->Unit(benchmark::kMicrosecond);

// `live` instances of the id are still playing; one finished instance sits at the end of the list,
// so each Spawn walks past every playing one before it reuses the finished one.
void BM_SpawnPooledEffect(benchmark::State& state) {
  eng::Runtime::Get().Reset();
  game::TemplateLibrary::Register({"bench_spark", [](eng::Transform* parent) { return eng::NewGameObject("spark", parent); }});
  auto vfx = game::ReadConfigAsset<game::VFXConfig>(R"({ "map": [ { "id": "bench_spark", "prefabs": ["bench_spark"] } ] })",
                                                    "bench");
  vfx->Initialize();
  const int live = static_cast<int>(state.range(0));
  for (int i = 0; i < live; ++i) vfx->Spawn("bench_spark", eng::Vec3(0.0f));
  vfx->Spawn("bench_spark", eng::Vec3(0.0f))->SetActive(false);

  float x = 0.0f;
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    eng::GameObject* fx = vfx->Spawn("bench_spark", eng::Vec3(x, 0.0f, 0.0f));
    fx->SetActive(false);  // it finishes at once, ready for the next spawn
    x += 0.001f;
  }
  ReportAllocations(state, before);
  vfx.reset();
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_SpawnPooledEffect)->Arg(1)->Arg(16)->Arg(64);

}  // namespace

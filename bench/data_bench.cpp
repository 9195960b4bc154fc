// Cost of the data load at start-up: every shipped table and the localization files, read from
// the assets folder as the game does, and parsed from memory to separate parsing from file reads.
// Goal: under 5 ms for the whole load.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

#include "common/alloc_counter.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"
#include "game/data/data_loader.h"

namespace {

void ReportAllocations(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before),
                                                benchmark::Counter::kAvgIterations);
}

void BM_LoadShippedData(benchmark::State& state) {
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    game::DataLoader data;
    if (!data.LoadedCleanly()) {
      state.SkipWithError(data.LoadErrors().front().what());
      break;
    }
    benchmark::DoNotOptimize(data.LevelData.size());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_LoadShippedData)->Unit(benchmark::kMicrosecond);

void BM_ParseShippedDataFromMemory(benchmark::State& state) {
  // Read each file once, then serve the texts from memory.
  std::map<std::string, std::optional<std::string>> cache;
  game::DataLoader::TextSource cached = [&cache](const std::string& path) {
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.emplace(path, eng::Resources::LoadText(path)).first;
    return it->second;
  };
  { game::DataLoader warm("Game_Data", cached); }
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    game::DataLoader data("Game_Data", cached);
    benchmark::DoNotOptimize(data.LevelData.size());
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_ParseShippedDataFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

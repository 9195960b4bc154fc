// The base world's frame: the real island scene with the avatar walking under a held finger, the
// camera following it, and 40 islanders walking by velocity on the physics step, turning as they
// go. Reports CPU time and heap allocations per frame in steady state (there must be none), and
// the time it takes to enter the island: the first time in a process (the ground and sea are
// painted then) and again later.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>
#include <cmath>
#include <vector>

#include "common/alloc_counter.h"
#include "common/island_entry.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/data/template_library.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"

namespace {

constexpr int kWalkers = 40;

// CPU time of entering the island (the process's, so a loaded machine does not inflate it).
double EnterIslandMs() {
  bench::PrepareIslandEntry();
  const std::clock_t start = std::clock();
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  eng::Runtime::Get().Frame(1.0 / 60.0);
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The first entry of the process, when the ground and sea are painted (-1 until then).
double firstEntryMs = -1.0;

struct Island {
  std::vector<eng::Ref<game::NPCController>> walkers;
  uint64_t frame = 0;
};

Island& BuildIsland() {
  static Island* island = nullptr;
  delete island;
  island = new Island();
  const double ms = EnterIslandMs();
  if (firstEntryMs < 0.0) firstEntryMs = ms;
  const auto prefab = game::TemplateLibrary::Find("islander");
  for (int i = 0; i < kWalkers && prefab; ++i) {
    eng::GameObject* go = eng::Instantiate(*prefab);
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 6.0f + 30.0f * std::sqrt(static_cast<float>(i) / kWalkers);
    go->transform()->SetPosition(eng::Vec3(std::cos(a) * r, 0.0f, std::sin(a) * r - 8.0f));
    island->walkers.emplace_back(go->GetComponent<game::NPCController>());
  }
  // Past the arrival fade, then the avatar walks north under a held finger, so the camera
  // follows it all the time.
  for (int i = 0; i < 90; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);
  const eng::Vec2 down(540.0f, 900.0f);
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, down);
  eng::Runtime::Get().Frame(1.0 / 60.0);
  eng::Input::QueueTouch(0, eng::TouchPhase::Moved, down + eng::Vec2(30.0f, 200.0f));
  return *island;
}

// Each islander wanders on a slow circle of its own, so they turn all the time.
void Drive(Island& island) {
  ++island.frame;
  for (size_t i = 0; i < island.walkers.size(); ++i) {
    if (game::NPCController* npc = island.walkers[i].Get()) {
      const float a = static_cast<float>(i) + static_cast<float>(island.frame) * 0.01f;
      npc->SetMovementDir(eng::Vec3(std::cos(a), 0.0f, std::sin(a)), false);
    }
  }
}

void BM_BaseWorldFrame(benchmark::State& state) {
  Island& island = BuildIsland();
  // Two seconds to fill the pools (the run sound's source) and reach walking speed.
  for (int i = 0; i < 120; ++i) {
    Drive(island);
    eng::Runtime::Get().Frame(1.0 / 60.0);
  }
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    Drive(island);
    eng::Runtime::Get().Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["walkers"] = static_cast<double>(island.walkers.size());
  game::PlayerController* player = game::PlayerController::Instance();
  state.counters["avatar_walking"] = player && player->NPCController->IsAccelerating() ? 1.0 : 0.0;
}
BENCHMARK(BM_BaseWorldFrame)->Unit(benchmark::kMicrosecond);

// Entering the island again in the same process (scene built, avatar spawned, first frame).
void BM_EnterBaseWorld(benchmark::State& state) {
  if (firstEntryMs < 0.0) firstEntryMs = EnterIslandMs();
  for (auto _ : state) benchmark::DoNotOptimize(EnterIslandMs());
  state.counters["first_entry_ms"] = firstEntryMs;
}
BENCHMARK(BM_EnterBaseWorld)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

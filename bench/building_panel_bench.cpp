// The building panels on the real island, every building revealed (player level 14, the land
// grown over all six), the avatar standing in the town hall's order box:
// - BM_IslandBuildingPanelsOpen: every building's panel open at once (the opening distance
//   stretched over the whole island), two of them counting a construction down (one under a
//   minute, one with a free skip offered), one waiting with its complete button, the hall's order
//   taking a delivery every physics step.
// - BM_IslandBuildingPanelsClosed: the same frames with every panel closed, for the difference.
// Each reports game CPU per frame (the thread's CPU time around one frame): the median, the 99th
// percentile and the worst; and heap allocations per frame in steady state (goal: none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "common/alloc_counter.h"
#include "common/island_entry.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/clock.h"
#include "game/baseui/building_info_context_ui.h"
#include "game/core/database.h"
#include "game/data/game_config.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/presentation/game_settings.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"

namespace {

constexpr int kOrderTarget = 1000000;

double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1.0e6;
}

void Frame() { eng::Runtime::Get().Frame(1.0 / 60.0); }

void Run(benchmark::State& state, bool open) {
  bench::PrepareIslandEntry();
  game::GameSettings::SetVibration(false);
  game::Database& db = game::Database::Instance();
  game::PlayerLevelXPController::Instance().Override(14, 0);
  db.SetData(std::string("saved_diameter_") + content::kBaseWorldScene, 98.0f, true);
  // Constructions: the lumber camp under a minute left, the quarry with an hour (a free skip),
  // the farm done and waiting.
  const struct {
    uint32_t uid;
    int level;
    double left;
  } sites[] = {{0x49300002u, 2, 45.0}, {0x49300003u, 2, 3600.0}, {0x49300005u, 1, -5.0}};
  for (const auto& s : sites) {
    const std::string uid = std::to_string(s.uid);
    db.SetData(game::BuildingController::kLevelPrefix + uid, int32_t{s.level}, true);
    db.SetData(game::BuildingController::kOngoingPrefix + uid, true, true);
    db.SetData(game::BuildingController::kEndTimePrefix + uid, eng::DateTime::Now().AddSeconds(s.left), true);
  }
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  Frame();
  if (game::GameConfig* config = game::GameConfig::Instance())
    config->OrderContextUIProxDistanceSqr = open ? 1.0e6f : 0.0f;
  game::BuildingController* hall = nullptr;
  for (game::BuildingController* b : eng::Live<game::BuildingController>())
    if (b->Id == "town_hall") hall = b;
  if (!hall || !hall->OrderBox) {
    state.SkipWithError("the island has no town hall with an order box");
    return;
  }
  // One big wood order that is emptied again before it fills: the hall never upgrades.
  hall->OverrideOrder({game::Order{"wood", kOrderTarget, 0}, game::Order{"stone", kOrderTarget, 0}}, 0, hall->OrderLevel);
  game::InventoryController::Instance().AddItem("wood", 1900000000);
  game::Order& entry = hall->CachedCurrentOrder->front();
  game::PlayerController* avatar = game::PlayerController::Instance();
  const eng::Vec3 at = hall->OrderBox->transform()->position();
  avatar->transform()->SetPosition(at);
  if (auto* body = avatar->GetComponent<eng::Rigidbody>()) body->SetPosition(at);
  auto drive = [&] {
    if (entry.currentAmount > kOrderTarget * 9 / 10) entry.currentAmount = 0;
    Frame();
  };
  for (int i = 0; i < 600; ++i) drive();  // past the fade, the pools filled, a countdown second passed
  int shown = 0;
  for (const game::BuildingInfoContextUI* panel : eng::Live<game::BuildingInfoContextUI>())
    shown += panel->Container && panel->Container->activeSelf();
  std::vector<double> ms;
  ms.reserve(100000);
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0, allocating = 0;
  for (auto _ : state) {
    const uint64_t allocs = bench_support::AllocationCount();
    const double start = ThreadMs();
    drive();
    ms.push_back(ThreadMs() - start);
    allocating += bench_support::AllocationCount() != allocs;
    ++frames;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["frame_ms_median"] = ms[ms.size() / 2];
  state.counters["frame_ms_p99"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["frame_ms_max"] = ms.back();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["allocating_frames"] = static_cast<double>(allocating);
  state.counters["panels_open"] = shown;
  if (open && shown < 6) state.SkipWithError("not every building's panel opened");
}

void BM_IslandBuildingPanelsOpen(benchmark::State& state) { Run(state, true); }
void BM_IslandBuildingPanelsClosed(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_IslandBuildingPanelsOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IslandBuildingPanelsClosed)->Unit(benchmark::kMicrosecond);

}  // namespace

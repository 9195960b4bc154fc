// The land circle's two busy moments on the real island, with 400 harvestables standing in the
// land (the island's own and more planted in rings round the clearing):
// - BM_IslandOrderSinking: the avatar stands still on the town hall's order box and sinks the
//   wood it carries, a batch every physics step once the pause has shrunk, each batch a pooled
//   model flying into the box. The order is emptied again before it fills, so it never upgrades.
// - BM_IslandGrowthCinematic: level-up growth cinematics one after another (pull-back, the ring
//   sweeping out while the edge wakes what it passes, the return), with harvestables still
//   waiting outside.
// Each reports game CPU per frame (the thread's CPU time around one frame, so a busy machine
// does not inflate it): the median, the 99th percentile and the worst frame; and heap
// allocations per frame in steady state (goal: none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "common/alloc_counter.h"
#include "common/island_entry.h"
#include "common/island_fixtures.h"
#include "content/scenes/island_inclusions.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/core/database.h"
#include "game/data/template_library.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/game_settings.h"
#include "game/world/circle_land_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/player_controller.h"

namespace {

constexpr int kHarvestables = 400;
constexpr int kOrderTarget = 1000000;
// The cinematics start from a small land, so most of the island still waits outside.
constexpr float kCinematicStartDiameter = 24.0f;


// Frame times of one run, for its percentiles.
struct FrameTimes {
  std::vector<double> ms;
  void Reserve(size_t n) { ms.reserve(n); }
  void Report(benchmark::State& state) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["frame_ms_median"] = ms[ms.size() / 2];
    state.counters["frame_ms_p99"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["frame_ms_max"] = ms.back();
  }
};

void Frame() { eng::Runtime::Get().Frame(1.0 / 60.0); }


// The island entered as a returning player does, its land `startDiameter` wide (0: as the island
// starts it), with harvestables planted until 400 stand in the land (`inside`) or in rings
// outside it, between its edge and the coast (where the growth reaches them one by one).
void EnterIsland(float startDiameter, bool inside) {
  bench::PrepareIslandEntry();
  game::GameSettings::SetVibration(false);
  // The mentor's word at the paddock was read on an earlier visit too (it would hold the growths).
  game::DialogPanelController::SetCompleted(content::island::kPaddockDialog, true, false);
  if (startDiameter > 0.0f)
    game::Database::Instance().SetData(std::string(game::CircleLandController::kSavedDiameterPrefix) +
                                           content::kBaseWorldScene,
                                       startDiameter, true);
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  Frame();
  const game::CircleLandController* circle = game::CircleLandController::Instance();
  const float edge = circle ? circle->currentDiameter() / 2.0f : 19.0f;
  const char* kinds[] = {"harvest_wood_a", "harvest_stone_a", "harvest_wheat_a", "harvest_wood_b", "harvest_stone_b"};
  const int missing = inside ? kHarvestables - bench::HarvestablesInCircle() : kHarvestables;
  for (int planted = 0; planted < missing; ++planted) {
    const int ring = planted / 90;
    const float r = inside ? std::max(10.0f, edge - 1.0f - 0.9f * static_cast<float>(ring))
                           : edge + 1.0f + 0.6f * static_cast<float>(planted) * 20.0f / kHarvestables;
    const float a = 2.0f * 3.14159265f * static_cast<float>(planted % 90) / 90.0f + 0.03f * static_cast<float>(ring);
    const auto prefab = game::TemplateLibrary::Find(kinds[planted % 5]);
    if (!prefab) break;
    eng::Instantiate(*prefab, eng::Vec3(r * std::cos(a), 0.0f, r * std::sin(a)), eng::QuatIdentity());
  }
  for (int i = 0; i < 90; ++i) Frame();  // past the arrival fade
}

void PutAvatarAt(const eng::Vec3& at) {
  game::PlayerController* avatar = game::PlayerController::Instance();
  if (!avatar) return;
  avatar->transform()->SetPosition(at);
  if (auto* body = avatar->GetComponent<eng::Rigidbody>()) body->SetPosition(at);
}

void BM_IslandOrderSinking(benchmark::State& state) {
  EnterIsland(0.0f, true);
  game::BuildingController* hall = nullptr;
  for (game::BuildingController* b : eng::Live<game::BuildingController>())
    if (b->Id == "town_hall") hall = b;
  const game::OrderBox* box = nullptr;
  for (const game::OrderBox* b : eng::Live<game::OrderBox>())
    if (hall && b->OrderController.Get() == hall) box = b;
  if (!hall || !box) {
    state.SkipWithError("the island has no town hall with an order box");
    return;
  }
  // One big wood order that is emptied again before it fills: the hall never upgrades.
  hall->OverrideOrder({game::Order{"wood", kOrderTarget, 0}}, hall->OrderUnlockLevel, hall->OrderLevel);
  game::InventoryController::Instance().AddItem("wood", 1900000000);
  game::Order& entry = hall->CachedCurrentOrder->front();
  PutAvatarAt(box->transform()->position());
  auto drive = [&] {
    if (entry.currentAmount > kOrderTarget * 9 / 10) entry.currentAmount = 0;
    Frame();
  };
  for (int i = 0; i < 600; ++i) drive();  // the wait, the pause shrinking, the pools filled
  const int delivered = entry.currentAmount;
  const int woodBefore = game::InventoryController::Instance().GetAmount("wood");
  FrameTimes times;
  times.Reserve(100000);
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0, allocating = 0;
  for (auto _ : state) {
    const uint64_t allocs = bench_support::AllocationCount();
    const double start = bench::ThreadMs();
    drive();
    times.ms.push_back(bench::ThreadMs() - start);
    allocating += bench_support::AllocationCount() != allocs;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  times.Report(state);
  state.counters["allocating_frames"] = static_cast<double>(allocating);
  state.counters["harvestables_in_circle"] = bench::HarvestablesInCircle();
  state.counters["sunk_per_frame"] =
      static_cast<double>(woodBefore - game::InventoryController::Instance().GetAmount("wood")) /
      static_cast<double>(frames);
  if (delivered == 0) state.SkipWithError("nothing was sunk: the avatar is not on the box");
}
BENCHMARK(BM_IslandOrderSinking)->Unit(benchmark::kMicrosecond);

void BM_IslandGrowthCinematic(benchmark::State& state) {
  EnterIsland(kCinematicStartDiameter, false);
  game::CircleLandController* circle = game::CircleLandController::Instance();
  if (!circle) {
    state.SkipWithError("the island has no land circle");
    return;
  }
  // Small growths, so harvestables wait outside through every cinematic of the run.
  auto drive = [circle] {
    if (!circle->IsAnimating() && circle->QueuedGrowths() == 0) circle->IncreaseDiameter(0.75f, true);
    Frame();
  };
  // Three cinematics first: the pools of what waking things play (sparkles, sounds) reach the
  // size the busiest growth needs.
  for (int i = 0; i < 1800; ++i) drive();
  FrameTimes times;
  times.Reserve(100000);
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0, animating = 0, allocating = 0;
  double worst = 0.0, worstAllocs = 0.0;
  for (auto _ : state) {
    const uint64_t allocs = bench_support::AllocationCount();
    const double start = bench::ThreadMs();
    drive();
    times.ms.push_back(bench::ThreadMs() - start);
    allocating += bench_support::AllocationCount() != allocs;
    if (times.ms.back() > worst) {
      worst = times.ms.back();
      worstAllocs = static_cast<double>(bench_support::AllocationCount() - allocs);
    }
    ++frames;
    animating += circle->IsAnimating();
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  times.Report(state);
  state.counters["allocating_frames"] = static_cast<double>(allocating);
  state.counters["worst_frame_allocs"] = worstAllocs;
  state.counters["cinematic_share"] = static_cast<double>(animating) / static_cast<double>(frames);
  int outside = 0;
  for (const game::HarvestableController* h : eng::Live<game::HarvestableController>())
    outside += !circle->IsInsideHealed(h->transform()->position(), 0.0f);
  state.counters["harvestables_outside_at_end"] = outside;
  state.counters["diameter"] = circle->currentDiameter();
}
BENCHMARK(BM_IslandGrowthCinematic)->Unit(benchmark::kMicrosecond);

}  // namespace

// The base world in a fight: the real island scene with the avatar standing among 30 creatures
// (ten packs of three) that charge and strike it, while its swing and its bow (arrows in flight
// and stuck) strike back. Nobody dies (health is topped up out of reach), so the fight runs in
// steady state. Reports CPU time and heap allocations per frame; BM_IslandQuiet is the same
// island with the packs far away and idle, so the fight's own cost is the difference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/alloc_counter.h"
#include "common/island_entry.h"
#include "common/island_fixtures.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/data/template_library.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/npc_enemy_controller.h"
#include "game/world/player_controller.h"
#include "game/world/projectile_controller.h"

namespace {

constexpr int kPacks = 10;
constexpr int kPerPack = 3;

void EnterIsland() {
  bench::PrepareIslandEntry();
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  for (int i = 0; i < 90; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);  // past the arrival fade
}

// Ten packs of crabs in a ring round the avatar, all charging it.
void StartFight(bool fight) {
  game::PlayerController* player = game::PlayerController::Instance();
  if (!player) return;
  const eng::Vec3 centre = player->transform()->position();
  player->HPController->HP = 1000000000;
  player->HPController->OverrideHP(1000000000, true, true);
  bench::PlaceUndyingCrabPacks(centre, fight ? 6.0f : 300.0f, kPacks, kPerPack);
  eng::Runtime::Get().Frame(1.0 / 60.0);
  if (fight) bench::SetThePacksCharging(player);
}

void TopUp() {
  if (game::PlayerController* player = game::PlayerController::Instance())
    if (player->HPController->GetCurrentHP() < 500000000) player->HPController->OverrideHP(1000000000, true, false);
}

void Run(benchmark::State& state, bool fight) {
  EnterIsland();
  StartFight(fight);
  // A minute of fighting first: every pool (arrows, damage numbers, sound sources, effects) has
  // grown to what the fight needs and everyone is in contact.
  for (int i = 0; i < 3600; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    TopUp();
    eng::Runtime::Get().Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  int attacking = 0, shots = 0;
  if (game::PlayerController* player = game::PlayerController::Instance())
    state.counters["avatar_hp_lost"] = 1000000000.0 - player->HPController->GetCurrentHP();
  for (game::NPCEnemyController* e : eng::Live<game::NPCEnemyController>())
    attacking += e->CurrentState() == game::NPCEnemyController::State::Attack;
  for (game::ProjectileController* p : eng::Live<game::ProjectileController>()) shots += p->IsFlying() || p->IsStuck();
  state.counters["creatures_attacking"] = attacking;
  state.counters["arrows_out"] = shots;
  int made = 0;
  for (game::ProjectileController* p : eng::Live<game::ProjectileController>(eng::Liveness::Awake)) made += p != nullptr;
  state.counters["arrows_made"] = made;  // the pool's size
}

void BM_IslandFight(benchmark::State& state) { Run(state, true); }
void BM_IslandQuiet(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_IslandFight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IslandQuiet)->Unit(benchmark::kMicrosecond);

}  // namespace

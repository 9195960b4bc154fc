// The busiest frame of the base world, everything at once on the real island with its HUD: 400
// harvestables standing in the land, 40 workers of four camps harvesting and carrying, 30
// creatures (ten packs) fighting the avatar while its swing and bow strike back, 80 building
// panels open, 200 produce in flight towards the avatar, the physics step, and the render step's
// CPU side (every camera's draw list and the UI mesh, built as a window would, handed to a
// backend that submits nothing). Goal: at most 1 ms of CPU per frame, no heap allocation per
// frame in steady state. Reports the thread's CPU time per frame (median, 99th percentile and
// worst) and the allocations.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "common/alloc_counter.h"
#include "common/island_entry.h"
#include "common/island_fixtures.h"
#include "content/scenes/island_building_kit.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_system.h"
#include "game/combat/hp_controller.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/template_library.h"
#include "game/economy/building_controller.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/fixed_worker_employer.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/order_box.h"
#include "game/economy/stack_box.h"
#include "game/presentation/game_settings.h"
#include "game/world/circle_land_controller.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvestable_regen_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_enemy_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"
#include "game/world/produce_pool.h"
#include "game/worldui/context_ui.h"
#include "game/worldui/context_ui_controller.h"

namespace {

using eng::Vec3;

constexpr int kHarvestables = 400;
constexpr int kCamps = 4;
constexpr int kWorkersPerCamp = 10;
constexpr int kPacks = 10;
constexpr int kPerPack = 3;
constexpr int kPanels = 80;
constexpr int kInFlight = 200;
constexpr float kDiameter = 98.0f;

// Takes the draw lists and UI meshes the render system builds and draws nothing: the frame's CPU
// side of rendering without the GL calls.
class SubmitNothing final : public eng::RenderBackend {
 public:
  void BeginFrame(int, int, int, int) override {}
  void DrawCamera(const eng::Camera&, const eng::DrawList&) override {}
  void DrawUi(const eng::UiMesh&, int, int) override {}
  bool ReadPixels(eng::Image&) override { return false; }
  eng::RenderStats stats() const override { return {}; }
};


void Frame() { eng::Runtime::Get().Frame(1.0 / 60.0); }

eng::GameObject* Place(const char* id, const Vec3& at) {
  auto prefab = game::TemplateLibrary::Find(id);
  return prefab ? eng::Instantiate(*prefab, at, eng::QuatIdentity()) : nullptr;
}

Vec3 OnCircle(const Vec3& centre, float r, float a) { return centre + Vec3(r * std::cos(a), 0.0f, r * std::sin(a)); }

struct Island {
  std::vector<eng::Ref<game::FixedWorkerEmployer>> camps;
  std::vector<eng::Ref<game::NPCWorkerController>> workers;
  std::vector<eng::Ref<game::HarvestableProduceController>> flying;
  std::vector<std::string> produceTemplates;
  eng::Ref<game::HarvesterController> harvester;
  eng::Ref<game::PlayerController> player;
  Vec3 centre{0.0f};
  int next = 0;
};


// Harvestables in rings round the avatar until 400 stand in the land; they regrow quickly and
// are never destroyed, so the workers and the avatar always find work.
void PlantHarvestables(Island& island) {
  const char* kinds[] = {"harvest_wood_a", "harvest_stone_a", "harvest_wheat_a", "harvest_wood_b", "harvest_wood_c"};
  const int missing = std::max(0, kHarvestables - bench::HarvestablesInCircle());
  for (int planted = 0; planted < missing; ++planted) {
    const int ring = planted / 60;
    const float r = 14.0f + 2.2f * static_cast<float>(ring);
    const float a = 2.0f * 3.14159265f * static_cast<float>(planted % 60) / 60.0f + 0.05f * static_cast<float>(ring);
    Place(kinds[planted % 5], OnCircle(island.centre, r, a));
  }
  for (game::HarvestableController* h : eng::Live<game::HarvestableController>()) {
    h->DestroyIfDepleted = false;
    if (auto* regen = h->GetComponent<game::HarvestableRegenController>()) regen->RegenTime = 6.0f;
  }
}

// Four lumber camps between the rings of trees, ten workers each (lumberjacks and porters).
void HireWorkers(Island& island) {
  for (int c = 0; c < kCamps; ++c) {
    const Vec3 at = OnCircle(island.centre, 19.0f, 0.4f + 1.5708f * static_cast<float>(c));
    eng::GameObject* go = nullptr;
    {
      eng::ConstructionScope scope;
      go = eng::NewGameObject("BenchCamp");
      go->transform()->SetPosition(at);
      auto* camp = go->AddComponent<game::FixedWorkerEmployer>();
      camp->row.harvestId = "wood";
      eng::GameObject* boxObject = eng::NewGameObject("Box", go->transform());
      boxObject->AddComponent<game::UniqueID>()->SetSpecificID(0x4BB00000u + static_cast<uint32_t>(c));
      auto* box = boxObject->AddComponent<game::StackBox>();
      box->MaxSize = 100000;
      box->MaxRows = 2;
      box->MaxColumns = 2;
      box->MaxFloor = 2;
      box->enableOfflineCollect = false;
      box->WorkerIdlePivot = eng::NewGameObject("Idle", boxObject->transform());
      camp->box = box;
      island.camps.emplace_back(camp);
    }
    for (int w = 0; w < kWorkersPerCamp; ++w) {
      eng::GameObject* worker = Place(w % 2 ? "porter" : "lumberjack", at + Vec3(static_cast<float>(w) * 0.6f, 0.0f, 1.5f));
      if (worker) island.workers.emplace_back(worker->GetComponent<game::NPCWorkerController>());
    }
  }
  Frame();
  auto& slots = game::BuildingsSlotController::Instance();
  for (size_t i = 0; i < island.workers.size(); ++i)
    if (game::NPCWorkerController* w = island.workers[i].Get())
      w->Init(island.camps[i / kWorkersPerCamp].Get(),
              slots.CreateWorkerInstance(i % 2 ? "porter" : "lumberjack"), static_cast<int>(i % kWorkersPerCamp) - 1);
}

// Ten packs of crabs in a ring round the avatar, all charging it; nobody dies.
void StartFight(Island& island) {
  game::PlayerController* player = island.player.Get();
  player->HPController->HP = 1000000000;
  player->HPController->OverrideHP(1000000000, true, true);
  bench::PlaceUndyingCrabPacks(island.centre, 6.0f, kPacks, kPerPack);
  Frame();
  bench::SetThePacksCharging(player);
}

// Market stalls with an order box each, in a grid beside the fight, until 80 building panels
// are open (the island's own six among them): the opening distance covers the whole island.
void OpenPanels(Island& island) {
  if (game::GameConfig* config = game::GameConfig::Instance()) config->OrderContextUIProxDistanceSqr = 1.0e6f;
  int own = 0;
  for (const game::BuildingController* b : eng::Live<game::BuildingController>()) own += b->OrderBox.Get() != nullptr;
  for (int i = 0; i < kPanels - own; ++i) {
    const Vec3 at = island.centre + Vec3(2.4f * static_cast<float>(i % 10 - 5), 0.0f, 9.0f + 2.6f * static_cast<float>(i / 10));
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("BenchStall");
    go->transform()->SetPosition(at + Vec3(0.0f, 0.0f, 1.2f));
    go->AddComponent<game::UniqueID>()->SetSpecificID(0x4BC00000u + static_cast<uint32_t>(i));
    auto* building = go->AddComponent<game::BuildingController>();
    building->Id = "town_hall";
    building->OrderBox = content::island::kit::OrderBoxAt(nullptr, eng::Vec2(at.x, at.z));
  }
}

// Produce that arrived is topped up from far out round the avatar, so 200 are always flying.
void KeepProduceFlying(Island& island) {
  game::HarvesterController* harvester = island.harvester.Get();
  if (!harvester || island.produceTemplates.empty()) return;
  std::erase_if(island.flying, [](const auto& ref) {
    const game::HarvestableProduceController* p = ref.Get();
    return !p || p->IsCollected();
  });
  const Vec3 at = harvester->transform()->position();
  while (static_cast<int>(island.flying.size()) < kInFlight) {
    const int k = island.next++;
    const float a = 0.37f * static_cast<float>(k);
    const Vec3 from = at + Vec3(30.0f * std::cos(a), 6.0f, 30.0f * std::sin(a));
    const std::string& templateId = island.produceTemplates[static_cast<size_t>(k) % island.produceTemplates.size()];
    game::HarvestableProduceController* p = game::ProducePool::Take(templateId, from);
    if (!p) break;
    p->Spawn("wood", from, harvester, false);
    island.flying.emplace_back(p);
  }
}

void Drive(Island& island) {
  if (game::PlayerController* player = island.player.Get())
    if (player->HPController->GetCurrentHP() < 500000000) player->HPController->OverrideHP(1000000000, true, false);
  KeepProduceFlying(island);
  Frame();
}

Island& EnterBusiestIsland(bool render) {
  static Island* island = nullptr;
  delete island;
  island = new Island();
  bench::PrepareIslandEntry();
  game::GameSettings::SetVibration(false);
  // A player far along: every building revealed, the land grown over the whole island.
  game::PlayerLevelXPController::Instance().Override(14, 0);
  game::Database::Instance().SetData(std::string(game::CircleLandController::kSavedDiameterPrefix) + content::kBaseWorldScene,
                                     kDiameter, true);
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  for (int i = 0; i < 90; ++i) Frame();  // past the arrival fade
  island->player = game::PlayerController::Instance();
  if (!island->player) return *island;
  island->centre = island->player->transform()->position();
  island->harvester = island->player->GetComponent<game::HarvesterController>();
  if (!island->harvester) island->harvester = island->player->gameObject()->GetComponentInChildren<game::HarvesterController>();
  for (const auto& [id, item] : game::DataLoader::Instance().ItemData) island->produceTemplates.push_back(item.producePrefab);
  island->produceTemplates.reserve(island->produceTemplates.size());
  island->flying.reserve(kInFlight * 2);
  PlantHarvestables(*island);
  HireWorkers(*island);
  StartFight(*island);
  OpenPanels(*island);
  if (render) eng::RenderSystem::Get().Install(std::make_unique<SubmitNothing>());
  return *island;
}

void BM_BusiestIslandFrame(benchmark::State& state) {
  Island& island = EnterBusiestIsland(state.range(0) != 0);
  if (!island.player || !island.harvester) {
    state.SkipWithError("the island has no avatar with a harvester");
    return;
  }
  // A minute first: every pool (produce, arrows, damage numbers, effects, sounds, stack models)
  // has grown to what the frame needs, the workers are out at the trees, the fight in contact.
  for (int i = 0; i < 3600; ++i) Drive(island);
  std::vector<double> ms;
  ms.reserve(200000);
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0, allocating = 0;
  for (auto _ : state) {
    const uint64_t allocs = bench_support::AllocationCount();
    const double start = bench::ThreadMs();
    Drive(island);
    ms.push_back(bench::ThreadMs() - start);
    allocating += bench_support::AllocationCount() != allocs;
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["allocating_frames"] = static_cast<double>(allocating);
  std::sort(ms.begin(), ms.end());
  state.counters["frame_ms_median"] = ms[ms.size() / 2];
  state.counters["frame_ms_p99"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["frame_ms_max"] = ms.back();
  // What the frame held while measured.
  state.counters["harvestables_in_land"] = bench::HarvestablesInCircle();
  int working = 0;
  for (const auto& ref : island.workers)
    if (const game::NPCWorkerController* w = ref.Get()) working += w->CurrentState() != game::NPCWorkerController::State::Idle;
  state.counters["workers_working"] = working;
  int attacking = 0;
  for (const game::NPCEnemyController* e : eng::Live<game::NPCEnemyController>())
    attacking += e->CurrentState() == game::NPCEnemyController::State::Attack;
  state.counters["creatures_attacking"] = attacking;
  int panels = 0;
  for (const game::ContextUI* ui : eng::Live<game::ContextUI>()) panels += ui->IsVisible();
  state.counters["panels_visible"] = panels;
  state.counters["produce_in_flight"] = static_cast<double>(island.flying.size());
  if (eng::RenderSystem::Get().installed()) eng::RenderSystem::Get().Uninstall();
}
// 1: with the render step's CPU side; 0: the same frames headless (nothing drawn), for the difference.
BENCHMARK(BM_BusiestIslandFrame)->ArgName("render")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

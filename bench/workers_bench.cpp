// Forty workers of four camps harvesting a wood of 160 trees and carrying their loads home, stepped
// headless with a camera (so hits play their feedback): the frame's whole cost, and the part the
// workers' own state machines take on the physics step. Goal: the workers' part at most 0.2 ms a
// frame, no heap allocation in steady state.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "common/alloc_counter.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/live.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/template_library.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/stack_box.h"
#include "game/economy/fixed_worker_employer.h"
#include "game/presentation/game_settings.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvestable_regen_controller.h"

namespace {

constexpr int kCamps = 4;
constexpr int kWorkersPerCamp = 10;


struct Site {
  std::vector<eng::Ref<game::FixedWorkerEmployer>> camps;
  std::vector<eng::Ref<game::NPCWorkerController>> workers;
};

Site& BuildSite() {
  static Site* site = nullptr;
  delete site;
  site = new Site();
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::Log::printEnabled = false;
  game::GameSettings::SetVibration(false);
  eng::ConstructionScope scope;
  content::AddSceneAssets();
  content::AddMainCamera(24.0f, eng::Vec3(45.0f, 30.0f, 0.0f), eng::Vec3(0.0f));
  eng::NewGameObject("Clock")->AddComponent<game::HarvestableRegenUpdateController>();
  eng::GameObject* ground = eng::NewGameObject("Ground");
  ground->transform()->SetPosition(eng::Vec3(0, -0.5f, 0));
  ground->AddComponent<eng::BoxCollider>()->size = eng::Vec3(400, 1, 400);
  const char* trees[] = {"harvest_wood_a", "harvest_wood_b", "harvest_wood_c"};
  for (int i = 0; i < 160; ++i) {
    const float x = (static_cast<float>(i % 16) - 7.5f) * 3.0f;
    const float z = (static_cast<float>(i / 16) - 4.5f) * 3.0f;
    eng::GameObject* go = eng::Instantiate(*game::TemplateLibrary::Find(trees[i % 3]), eng::Vec3(x, 0, z), eng::QuatIdentity());
    if (auto* regen = go->GetComponent<game::HarvestableRegenController>()) regen->RegenTime = 5.0f;
    if (auto* h = go->GetComponent<game::HarvestableController>()) h->DestroyIfDepleted = false;
  }
  const eng::Vec3 corners[] = {{-30, 0, -22}, {30, 0, -22}, {-30, 0, 22}, {30, 0, 22}};
  for (int c = 0; c < kCamps; ++c) {
    eng::GameObject* go = eng::NewGameObject("Camp");
    go->transform()->SetPosition(corners[c]);
    auto* camp = go->AddComponent<game::FixedWorkerEmployer>();
    camp->row.harvestId = "wood";
    eng::GameObject* boxObject = eng::NewGameObject("Box", go->transform());
    boxObject->AddComponent<game::UniqueID>()->SetSpecificID(9100 + static_cast<uint32_t>(c));
    auto* box = boxObject->AddComponent<game::StackBox>();
    box->MaxSize = 100000;
    box->MaxRows = 2;
    box->MaxColumns = 2;
    box->MaxFloor = 2;
    box->enableOfflineCollect = false;
    box->WorkerIdlePivot = eng::NewGameObject("Idle", boxObject->transform());
    camp->box = box;
    site->camps.emplace_back(camp);
    for (int w = 0; w < kWorkersPerCamp; ++w) {
      const char* kinds[] = {"lumberjack", "porter"};
      eng::GameObject* worker = eng::Instantiate(*game::TemplateLibrary::Find(kinds[w % 2]),
                                                 corners[c] + eng::Vec3(static_cast<float>(w), 0, 1.5f), eng::QuatIdentity());
      site->workers.emplace_back(worker->GetComponent<game::NPCWorkerController>());
    }
  }
  return *site;
}

void InitWorkers(Site& site) {
  auto& slots = game::BuildingsSlotController::Instance();
  for (size_t i = 0; i < site.workers.size(); ++i)
    if (auto* w = site.workers[i].Get())
      w->Init(site.camps[i / kWorkersPerCamp].Get(), slots.CreateWorkerInstance(w->gameObject()->name == "Porter" ? "porter" : "lumberjack"),
              static_cast<int>(i % kWorkersPerCamp) - 1);
}

// The workers' share is the difference between the frame with their state machines on and off
// (off, they stand in place: their bodies, animators and harvesters still step).
void BM_WorkersFrame(benchmark::State& state) {
  Site& site = BuildSite();
  InitWorkers(site);
  const bool working = state.range(0) != 0;
  if (!working)
    for (auto& w : site.workers) w->SetEnabled(false);
  for (int i = 0; i < 1800; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);
  const uint64_t before = bench_support::AllocationCount();
  int stackedBefore = 0;
  for (auto& c : site.camps) stackedBefore += c->box->CurrentStack;
  int64_t frames = 0;
  for (auto _ : state) {
    eng::Runtime::Get().Frame(1.0 / 60.0);
    ++frames;
  }
  int stacked = 0;
  for (auto& c : site.camps) stacked += c->box->CurrentStack;
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["workers"] = static_cast<double>(site.workers.size());
  state.counters["units_per_s"] = static_cast<double>(stacked - stackedBefore) * 60.0 / static_cast<double>(frames);
}
// 1: the workers work; 0: the same site with the workers' state machines off (they stand).
BENCHMARK(BM_WorkersFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

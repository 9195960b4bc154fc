// The busiest harvesting frame: 400 harvestables of every item on a 20 x 20 grid, the avatar's
// harvester walking a slow circle through them and hitting what it reaches, and 200 produce kept
// in flight towards it (taken from the pool and counted into the inventory on arrival), stepped
// headless with a camera, so hits play their effects, sounds and squash. Goal: at most 0.3 ms a
// frame, no heap allocation in steady state.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/alloc_counter.h"
#include "common/bullet_alloc_counter.h"
#include "content/prefabs/avatar_harvester.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "game/data/data_loader.h"
#include "game/data/template_library.h"
#include "game/presentation/game_settings.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvestable_regen_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/produce_pool.h"

namespace {

constexpr int kGrid = 20;
constexpr float kSpacing = 2.5f;
constexpr int kInFlight = 200;

struct Field {
  eng::Ref<game::HarvesterController> avatar;
  std::vector<eng::Ref<game::HarvestableProduceController>> flying;
  std::vector<std::string> produceTemplates;
  int harvestables = 0;
  double angle = 0.0;
  int next = 0;
};

Field& BuildField() {
  static Field* field = nullptr;
  delete field;
  field = new Field();
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::Log::printEnabled = false;
  game::GameSettings::SetVibration(false);
  {
    eng::ConstructionScope scope;
    content::AddSceneAssets();
    content::AddMainCamera(14.0f, eng::Vec3(45.0f, 30.0f, 0.0f), eng::Vec3(0.0f));
    eng::NewGameObject("Clock")->AddComponent<game::HarvestableRegenUpdateController>();
    const char* items[] = {"wood", "stone", "wheat", "iron", "gem", "bone"};
    for (int i = 0; i < kGrid * kGrid; ++i) {
      const std::string id = std::string("harvest_") + items[i % 6] + "_" + static_cast<char>('a' + (i / 6) % 3);
      auto prefab = game::TemplateLibrary::Find(id);
      const float x = (static_cast<float>(i % kGrid) - 0.5f * kGrid) * kSpacing;
      const float z = (static_cast<float>(i / kGrid) - 0.5f * kGrid) * kSpacing;
      eng::GameObject* go = eng::Instantiate(*prefab, eng::Vec3(x, 0.0f, z), eng::QuatIdentity());
      // Quick regrowth keeps the walk through the field busy.
      if (auto* regen = go->GetComponent<game::HarvestableRegenController>()) regen->RegenTime = 6.0f;
      if (auto* h = go->GetComponent<game::HarvestableController>()) h->DestroyIfDepleted = false;
      ++field->harvestables;
    }
    eng::GameObject* avatar = eng::NewGameObject("Avatar");
    avatar->layer = eng::LayerMask::NameToLayer("Player");
    avatar->AddComponent<eng::CapsuleCollider>();
    avatar->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    // The explorer's harvester, as the island's avatar carries it.
    content::AttachAvatarHarvester(avatar, eng::NewGameObject("StackPoint", avatar->transform())->transform());
    auto* harvester = avatar->GetComponent<game::HarvesterController>();
    field->avatar = harvester;
  }
  for (const auto& [id, item] : game::DataLoader::Instance().ItemData) field->produceTemplates.push_back(item.producePrefab);
  return *field;
}

// The avatar walks on; produce that arrived is topped up from far out around it.
void Drive(Field& field, int inFlight) {
  game::HarvesterController* avatar = field.avatar.Get();
  if (!avatar) return;
  field.angle += 0.25 / 60.0;
  const eng::Vec3 at(9.0f * static_cast<float>(std::cos(field.angle)), 0.0f, 9.0f * static_cast<float>(std::sin(field.angle)));
  avatar->transform()->SetPosition(at);
  std::erase_if(field.flying, [](const auto& ref) {
    const game::HarvestableProduceController* p = ref.Get();
    return !p || p->IsCollected();
  });
  while (static_cast<int>(field.flying.size()) < inFlight) {
    const int k = field.next++;
    const float a = 0.37f * static_cast<float>(k);
    const eng::Vec3 from = at + eng::Vec3(30.0f * std::cos(a), 6.0f, 30.0f * std::sin(a));
    const std::string& templateId = field.produceTemplates[static_cast<size_t>(k) % field.produceTemplates.size()];
    game::HarvestableProduceController* p = game::ProducePool::Take(templateId, from);
    if (!p) break;
    p->Spawn("wood", from, avatar, false);
    field.flying.emplace_back(p);
  }
}

void BM_HarvestFrame(benchmark::State& state) {
  Field& field = BuildField();
  // Long enough for every pool (produce, effects, sounds, flashers) to reach its steady size: they
  // still grow now and then at 900 frames.
  const int inFlight = static_cast<int>(state.range(0));
  for (int i = 0; i < 5400; ++i) {
    Drive(field, inFlight);
    eng::Runtime::Get().Frame(1.0 / 60.0);
  }
  const uint64_t before = bench_support::AllocationCount(), btBefore = bench_support::BulletAllocationCount();
  const int collectedBefore = field.avatar ? field.avatar->GetWallet().Get("wood") : 0;
  int64_t frames = 0;
  for (auto _ : state) {
    Drive(field, inFlight);
    eng::Runtime::Get().Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["bt_allocs_per_frame"] =
      static_cast<double>(bench_support::BulletAllocationCount() - btBefore) / static_cast<double>(frames);
  state.counters["harvestables"] = field.harvestables;
  state.counters["in_flight"] = static_cast<double>(field.flying.size());
  state.counters["arrivals_per_frame"] =
      static_cast<double>((field.avatar ? field.avatar->GetWallet().Get("wood") : 0) - collectedBefore) /
      static_cast<double>(frames);
}
// Also without produce in flight, to tell the harvesting from the homing.
BENCHMARK(BM_HarvestFrame)->Arg(kInFlight)->Arg(0)->Unit(benchmark::kMicrosecond);

// What an emptied harvestable does to physics: its collider goes off, and on again when it
// regrows. Here 4 go off every frame and come back 30 frames later, with the frame's steps in
// between. Goal: no operator new (the run fails when there is one). Bullet's own allocator is
// counted beside it: it still makes a broadphase entry each time a collider comes back.
void BM_HarvestableRegrowth(benchmark::State& state) {
  Field& field = BuildField();
  std::vector<eng::Collider*> colliders;
  // The avatar stands far off, so that only this loop touches the field.
  if (field.avatar) field.avatar->transform()->SetPosition(eng::Vec3(1000.0f, 0.0f, 1000.0f));
  for (eng::Collider* c : eng::FindObjectsOfType<eng::Collider>())
    if (c->gameObject()->GetComponentInParent<game::HarvestableController>()) colliders.push_back(c);
  constexpr int kPerFrame = 4, kRegrowFrames = 30;
  size_t next = 0;
  auto cycle = [&] {
    const size_t n = colliders.size();
    for (int k = 0; k < kPerFrame; ++k) {
      colliders[(next + k) % n]->SetEnabled(false);
      colliders[(next + n - kPerFrame * kRegrowFrames + k) % n]->SetEnabled(true);
    }
    next = (next + kPerFrame) % n;
    eng::Runtime::Get().Frame(1.0 / 60.0);
  };
  if (colliders.size() < static_cast<size_t>(2 * kPerFrame * kRegrowFrames)) {
    state.SkipWithError("the field has too few harvestable colliders");
    return;
  }
  for (int i = 0; i < 2 * kRegrowFrames; ++i) cycle();
  const uint64_t before = bench_support::AllocationCount(), btBefore = bench_support::BulletAllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    cycle();
    ++frames;
  }
  const uint64_t allocs = bench_support::AllocationCount() - before;
  const uint64_t btAllocs = bench_support::BulletAllocationCount() - btBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["bt_allocs_per_frame"] = static_cast<double>(btAllocs) / static_cast<double>(frames);
  state.counters["colliders"] = static_cast<double>(colliders.size());
  if (allocs > 0) {
    static std::string message;  // the runner keeps the pointer
    message = "switching colliders off and on allocated " + std::to_string(allocs) + " times over " +
              std::to_string(frames) + " frames";
    state.SkipWithError(message.c_str());
  }
}
BENCHMARK(BM_HarvestableRegrowth)->Unit(benchmark::kMicrosecond);

}  // namespace

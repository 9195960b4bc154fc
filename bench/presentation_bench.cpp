// CPU cost per frame of the presentation controllers: 200 world-attached panels following moving
// objects (a quarter of them stepping aside for overlaps, which tests them against every other
// panel), and the shared steps of 500 pending self-destructions and 200 looping toon flashes.
// Goal: well under 0.2 ms each, with no heap allocation per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "common/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/data/context_ui_config.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/toon_material_flasher.h"
#include "game/worldui/context_ui.h"
#include "game/worldui/context_ui_controller.h"

namespace {

constexpr int kPanels = 200;

// Starts from a reset runtime, so that objects built by an earlier benchmark don't add to the
// load. It must therefore run before the benchmark creates its controllers.
void BuildWorld() {
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::GameObject* cam = eng::NewGameObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 8.0f;
  eng::CreateCanvas("Canvas")->gameObject()->tag = "Canvas";
}

// Registers two panel prefabs that differ in id and in DontOverlap alone. The ids must match those
// that BM_ContextPanels200 passes to AddContext.
void RegisterPanels() {
  auto config = std::make_shared<game::ContextUIConfig>();
  auto add = [&](const char* id, bool shy) {
    // The flag is captured by value because the builder is kept in the config and runs after this
    // call has returned, when a reference would dangle.
    eng::Prefab prefab{id, [shy](eng::Transform* parent) {
                         eng::GameObject* root = eng::NewUiObject("Panel", parent);
                         eng::RectOf(root)->SetSizeDelta(eng::Vec2(160.0f, 60.0f));
                         auto* ui = root->AddComponent<game::ContextUI>();
                         ui->Container = eng::NewUiObject("Container", root->transform());
                         ui->OverlapRectTransformCheck = eng::RectOf(root);
                         ui->DontOverlap = shy;
                         return root;
                       }};
    config->map.push_back(std::make_shared<game::ContextUIMap>(
        game::ContextUIMap{id, std::make_shared<const eng::Prefab>(std::move(prefab))}));
  };
  add("bench_plate", false);
  add("bench_shy_plate", true);
  config->Initialize();
}

void BM_ContextPanels200(benchmark::State& state) {
  BuildWorld();
  RegisterPanels();
  auto* controller = eng::NewGameObject("ContextUI")->AddComponent<game::ContextUIController>();
  std::vector<eng::Transform*> things;
  for (int i = 0; i < kPanels; ++i) {
    eng::GameObject* go = eng::NewGameObject("Thing");
    // Lays the objects out 20 to a row, 0.8 apart, in ten rows 1.2 apart: x runs from -8 to 7.2
    // and y from -6 to 4.8. Object 25 is in row 1, column 5, at (-4, -4.8).
    go->transform()->SetPosition(eng::Vec3((i % 20) * 0.8f - 8.0f, (i / 20) * 1.2f - 6.0f, 10.0f));
    // Every fourth panel is the shy kind, which makes 50 of the 200.
    controller->AddContext(go, nullptr, i % 4 == 0 ? "bench_shy_plate" : "bench_plate", true)->Refresh();
    things.push_back(go->transform());
  }
  // One whole frame runs before the allocation count is read, so that its first-time work isn't
  // charged to the measured frames.
  eng::Runtime::Get().Frame(1.0 / 60.0);
  uint64_t before = bench_support::AllocationCount();
  uint64_t iterations = 0;
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    // The steps add up to a swing of about 1.2 to the right and back, so the panels have movement
    // to follow yet the grid doesn't wander off, however long the run.
    const eng::Vec3 drift(std::sin(t) * 0.01f, 0.0f, 0.0f);
    for (eng::Transform* thing : things) thing->SetPosition(thing->position() + drift);
    // Called directly, without a full frame, so that the time covers this controller and the
    // moving of the objects, not the rest of the engine.
    controller->LateUpdate();
    ++iterations;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(iterations);
  state.counters["panels"] = static_cast<double>(controller->RegisteredCount());
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_ContextPanels200)->Unit(benchmark::kMicrosecond);

void BM_EffectControllers(benchmark::State& state) {
  BuildWorld();
  eng::GameObject* host = eng::NewGameObject("Presentation");
  auto* countdowns = host->AddComponent<game::AutoDestroyController>();
  auto* flashes = host->AddComponent<game::ToonMaterialFlasherController>();
  for (int i = 0; i < 500; ++i) {
    eng::GameObject* fx = eng::NewGameObject("Effect");
    fx->transform()->SetPosition(eng::Vec3((i % 25) * 0.5f - 6.0f, (i / 25) * 0.5f - 5.0f, 10.0f));
    auto* countdown = fx->AddComponent<game::AutoDestroy>();
    countdown->destroyAfter = 1e9f;  // counting for the whole run
  }
  for (int i = 0; i < 200; ++i) {
    eng::GameObject* unit = eng::CreatePrimitive(eng::PrimitiveType::Box, "Unit");
    // The child sphere gives each flashing unit a second primitive beside its box.
    eng::CreatePrimitive(eng::PrimitiveType::Sphere, "Head", unit->transform());
    auto* flasher = unit->AddComponent<game::ToonMaterialFlasher>();
    // Looping without self-removal keeps 200 flashes running, so the load doesn't shrink during
    // the run.
    flasher->AutoDestroyWhenFinished = false;
    flasher->Loop = true;
    // Each unit passes a different value, from 0 up to 0.995, so the flashes don't start out
    // identical.
    flasher->Flash(static_cast<float>(i) / 200.0f);
  }
  eng::Runtime::Get().Frame(1.0 / 60.0);
  uint64_t before = bench_support::AllocationCount();
  uint64_t iterations = 0;
  for (auto _ : state) {
    // Both shared steps run in one iteration, so the reported time and allocations are their sum.
    countdowns->Update();
    flashes->Update();
    ++iterations;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(iterations);
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_EffectControllers)->Unit(benchmark::kMicrosecond);

}  // namespace

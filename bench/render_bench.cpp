// CPU cost of building one camera's draw list for 2,000 renderers (1,200 toon meshes in small
// hierarchies, some with property blocks and shadows, and 800 sprites of two textures), and the
// frame time of the Showcase scene drawn by the GL backend (llvmpipe here: a software renderer,
// so the figure is for reference only). Reports heap allocations per build.
#include <benchmark/benchmark.h>

#include <cmath>

#include "common/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image_painter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

eng::Camera* BuildCrowd() {
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::ConstructionScope scope;
  eng::GameObject* camGo = eng::NewGameObject("Camera");
  camGo->transform()->SetEulerAngles(eng::Vec3(35, 45, 0));
  camGo->transform()->SetPosition(-camGo->transform()->forward() * 40.0f);
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 20.0f;

  std::shared_ptr<eng::Material> materials[4];
  for (int i = 0; i < 4; ++i) {
    materials[i] = std::make_shared<eng::Material>(eng::ShaderKind::Toon);
    materials[i]->SetMainColor(eng::Color(0.2f * i, 0.5f, 0.8f));
  }
  eng::MaterialPropertyBlock flash;
  flash.SetFloat("_ShnIntense", 0.5f);
  flash.SetColor("_Color", eng::Color(1, 0.8f, 0.8f));
  const eng::PrimitiveType types[] = {eng::PrimitiveType::Box, eng::PrimitiveType::Sphere, eng::PrimitiveType::Cylinder,
                                      eng::PrimitiveType::Capsule};
  // 120 units of 10 parts each: the parent chain matters for world matrices.
  for (int u = 0; u < 120; ++u) {
    eng::GameObject* unit = eng::NewGameObject("Unit");
    unit->transform()->localPosition = eng::Vec3((u % 12) * 3.0f - 18.0f, 0.0f, (u / 12) * 3.0f - 15.0f);
    for (int p = 0; p < 10; ++p) {
      eng::GameObject* part = eng::CreatePrimitive(types[p % 4], "Part", unit->transform(), materials[(u + p) % 4]);
      part->transform()->localPosition = eng::Vec3(std::sin(p) * 0.8f, p * 0.3f, std::cos(p) * 0.8f);
      part->transform()->localScale = eng::Vec3(0.4f);
      auto* r = part->GetComponent<eng::MeshRenderer>();
      r->shadowCastingMode = p == 0 ? eng::ShadowCastingMode::On : eng::ShadowCastingMode::Off;
      if (u % 5 == 0) r->SetPropertyBlock(flash);
    }
  }
  auto spriteA = eng::MakeSprite(eng::Image(32, 32, eng::Color::White()), "a");
  auto spriteB = eng::MakeSprite(eng::Image(32, 32, eng::Color::White()), "b");
  for (int i = 0; i < 800; ++i) {
    eng::GameObject* go = eng::NewGameObject("Sprite");
    go->transform()->localPosition = eng::Vec3((i % 40) * 0.9f - 18.0f, 3.0f + (i / 40) * 0.2f, (i / 40) * 1.5f - 15.0f);
    go->transform()->SetEulerAngles(eng::Vec3(35, 45, 0));
    auto* sr = go->AddComponent<eng::SpriteRenderer>();
    sr->sprite = (i / 100) % 2 ? spriteA : spriteB;
    sr->sortingOrder = i % 3;
  }
  return cam;
}

void BM_BuildDrawList2000(benchmark::State& state) {
  eng::Camera* cam = BuildCrowd();
  eng::Runtime::Get().Frame(1.0 / 60.0);
  eng::DrawList list;
  eng::BuildDrawList(*cam, list);  // warm: the list's storage reaches its size
  uint64_t before = bench_support::AllocationCount();
  uint64_t builds = 0;
  for (auto _ : state) {
    eng::BuildDrawList(*cam, list);
    benchmark::DoNotOptimize(list.batches.data());
    ++builds;
  }
  state.counters["allocs_per_build"] = static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(builds);
  state.counters["renderers"] = static_cast<double>(eng::Renderer::registered().size());
  state.counters["drawn"] = static_cast<double>(list.items.size());
  state.counters["batches"] = static_cast<double>(list.batches.size());
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_BuildDrawList2000)->Unit(benchmark::kMicrosecond);

// One whole frame of the Showcase scene (simulation, draw list, GL calls, swap) on SDL's
// offscreen driver. Skipped where no GL context can be made.
void BM_ShowcaseFrameSoftwareGl(benchmark::State& state) {
  eng::SdlPlatformOptions options;
  options.fixedTimestep = true;  // no vsync, no pacing: the raw cost
  eng::SdlPlatform platform(options);
  if (!platform.Init()) {
    state.SkipWithError("no OpenGL context (SDL offscreen driver unavailable)");
    return;
  }
  const auto* entry = eng::SceneManager::Find("Showcase");
  if (!entry) {
    state.SkipWithError("no Showcase scene registered");
    return;
  }
  eng::Runtime& rt = eng::Runtime::Get();
  rt.Reset();
  rt.LoadSceneNow(entry->buildIndex);
  for (int i = 0; i < 30; ++i) {
    platform.PumpEvents();
    rt.Frame(platform.WaitForNextFrame());
    platform.Present();
  }
  for (auto _ : state) {
    platform.PumpEvents();
    rt.Frame(platform.WaitForNextFrame());
    platform.Present();
  }
  state.counters["draw_calls"] = eng::RenderSystem::Get().lastStats().drawCalls;
  state.counters["triangles"] = eng::RenderSystem::Get().lastStats().triangles;
  rt.Reset();
  platform.Shutdown();
}
BENCHMARK(BM_ShowcaseFrameSoftwareGl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

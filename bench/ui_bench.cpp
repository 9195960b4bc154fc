// CPU cost per frame of the UI on a screen of 300 widgets (30 panels, each with a title and four
// labelled buttons: 300 graphics under 330 rects): laying out and raycasting them, a frame of
// pointer events with a finger dragging across the buttons, and building the UI mesh.
// Goal for layout and raycasts: under 0.3 ms. Reports heap allocations per iteration.
#include <benchmark/benchmark.h>

#include <string>

#include "common/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_system.h"

namespace {

constexpr int kPanels = 30;
constexpr int kButtonsPerPanel = 4;

int BuildScreen() {
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::Canvas* canvas = eng::CreateCanvas("Canvas");
  eng::CreateEventSystem();
  int graphics = 0;
  for (int p = 0; p < kPanels; ++p) {
    eng::UiImage* panel = eng::CreatePanel(canvas->transform(), "Panel " + std::to_string(p));
    eng::RectTransform* pr = eng::RectOf(panel->gameObject());
    pr->SetAnchors(eng::Vec2((p % 5) / 5.0f, (p / 5) / 6.0f), eng::Vec2((p % 5 + 1) / 5.0f, (p / 5 + 1) / 6.0f));
    pr->SetSizeDelta(eng::Vec2(-12.0f, -12.0f));
    eng::Text* title = eng::CreateText(panel->transform(), "Title", "Panel " + std::to_string(p), 30.0f);
    eng::RectTransform* tr = eng::RectOf(title->gameObject());
    tr->SetAnchors(eng::Vec2(0.0f, 1.0f), eng::Vec2(1.0f, 1.0f));
    tr->SetPivot(eng::Vec2(0.5f, 1.0f));
    tr->SetSizeDelta(eng::Vec2(-20.0f, 50.0f));
    graphics += 2;
    for (int b = 0; b < kButtonsPerPanel; ++b) {
      eng::Button* button = eng::CreateButton(panel->transform(), "Button", "Go " + std::to_string(b));
      eng::RectTransform* br = eng::RectOf(button->gameObject());
      br->SetAnchors(eng::Vec2(0.1f, 0.05f + 0.2f * b), eng::Vec2(0.9f, 0.22f + 0.2f * b));
      br->SetSizeDelta(eng::Vec2(0.0f));
      button->gameObject()->GetComponentInChildren<eng::Text>()->fontSize = 28.0f;
      graphics += 2;
    }
  }
  eng::Runtime::Get().Frame(1.0 / 60.0);
  return graphics;
}

// A full relayout (every rect recomputed, as after a resize) and the walk, then the raycasts
// of a frame: a finger, a hovering test and two "is the pointer over UI" queries.
void BM_UiLayoutAndRaycast300(benchmark::State& state) {
  int graphics = BuildScreen();
  eng::UiFrame& frame = eng::UiFrame::Get();
  frame.Build();
  const eng::Vec2 points[] = {{300, 400}, {700, 1500}, {540, 960}, {1000, 100}};
  uint64_t before = bench_support::AllocationCount();
  uint64_t iterations = 0;
  int hits = 0;
  for (auto _ : state) {
    eng::RectTransform::InvalidateAllLayouts();
    frame.Build();
    for (const eng::Vec2& p : points) {
      eng::RaycastResult r;
      hits += frame.RaycastTop(p, r) ? 1 : 0;
    }
    ++iterations;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(iterations);
  state.counters["graphics"] = graphics;
  state.counters["rects"] = static_cast<double>(frame.nodes().size());
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_UiLayoutAndRaycast300)->Unit(benchmark::kMicrosecond);

// The UI step of a frame as the loop runs it, with a finger held and sliding over the buttons:
// enter/exit, drag checks and press bookkeeping included.
void BM_UiPointerFrame300(benchmark::State& state) {
  BuildScreen();
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(200, 200));
  eng::Input::BeginFrame();
  eng::UiSystem::Get().ProcessUIEvents();
  uint64_t before = bench_support::AllocationCount();
  uint64_t iterations = 0;
  float x = 0.0f;
  for (auto _ : state) {
    x = x > 1000.0f ? 0.0f : x + 7.0f;
    eng::Input::QueueTouch(0, eng::TouchPhase::Moved, eng::Vec2(40.0f + x, 200.0f + x * 0.5f));
    eng::Input::BeginFrame();
    eng::UiSystem::Get().ProcessUIEvents();
    ++iterations;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(iterations);
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_UiPointerFrame300)->Unit(benchmark::kMicrosecond);

// Building the UI mesh (the walk included; text layouts are cached).
void BM_UiMesh300(benchmark::State& state) {
  BuildScreen();
  eng::UiMesh mesh;
  eng::BuildUiMesh(mesh);
  uint64_t before = bench_support::AllocationCount();
  uint64_t iterations = 0;
  for (auto _ : state) {
    eng::BuildUiMesh(mesh);
    benchmark::DoNotOptimize(mesh.vertices.data());
    ++iterations;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(iterations);
  state.counters["vertices"] = static_cast<double>(mesh.vertices.size());
  state.counters["batches"] = static_cast<double>(mesh.batches.size());
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_UiMesh300)->Unit(benchmark::kMicrosecond);

}  // namespace

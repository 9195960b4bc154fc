// Cost of one released stroke in a busy wave: the glyph reader recognises it against the glyphs
// on 80 active shields (eight glyphs, ten shields each) and dispatches it to all 80 shields, as
// the combat scene does (the shields subscribe themselves). These shields carry no unit, so the
// damage a struck unit takes is left to the combat benchmark. Capturing the stroke's points is
// measured on its own. Reports heap allocations per stroke (the desktop haptics log each pulse).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/core/scriptable_instance.h"
#include "game/data/config_library.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_reader.h"
#include "game/glyphs/stroke_noise.h"

namespace {

using game::GlyphReader;

struct BusyWave {
  GlyphReader* reader = nullptr;
  std::vector<eng::Vec2> stroke;  // touch samples of a new player's caret
  int hits = 0;

  BusyWave() {
    eng::Runtime::Get().Reset();
    eng::Screen::SetSize(1080, 1920);
    game::ConfigLibrary& library = game::ConfigLibrary::Instance();
    {
      eng::ConstructionScope scope;
      eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap =
          library.SceneAssets();
    }
    eng::Canvas* canvas = eng::CreateCanvas("Canvas");
    eng::CreateEventSystem();
    eng::UiImage* area = eng::CreateImage(canvas->transform(), "DrawArea", eng::Color(1, 1, 1, 0));
    eng::RectOf(area->gameObject())->Stretch();
    reader = area->gameObject()->AddComponent<GlyphReader>();
    const auto& glyphs = library.gameConfig->ListenedGlyphs;
    for (int i = 0; i < 80; ++i) {
      auto* shield = eng::NewGameObject("Shield")->AddComponent<game::GlyphShieldController>();
      shield->glyphConfig = glyphs[static_cast<size_t>(i % 8)].get();
      shield->SetActive(true);
      // The shield has subscribed itself to the reader; this only counts the ones the glyph strikes.
      reader->OnGlyphTriggered.Add([this, shield](const std::string& id, float) {
        if (shield->glyphConfig->Id == id) ++hits;
      });
    }
    game::StrokeNoise(4).Draw(GlyphReader::GetGlyph("caret")->Points, game::StrokeProfile::Novice(),
                              eng::Vec2(540, 800), 300, false, stroke);
  }

  void Capture() {
    eng::PointerEventData e;
    e.pointerId = 0;
    e.position = stroke.front();
    reader->OnPointerDown(e);
    for (size_t i = 1; i < stroke.size(); ++i) {
      e.position = stroke[i];
      reader->OnDrag(e);
    }
  }
  void Release() {
    eng::PointerEventData e;
    e.pointerId = 0;
    e.position = stroke.back();
    reader->OnPointerUp(e);
  }
};

BusyWave& Wave() {
  static BusyWave wave;
  return wave;
}

void BM_ReleaseRecogniseAndDispatchTo80Shields(benchmark::State& state) {
  BusyWave& wave = Wave();
  wave.Capture();
  wave.Release();  // warm-up: buffers reach their size
  const int hitsBefore = wave.hits;
  uint64_t allocs = 0;
  int64_t strokes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    wave.Capture();
    const uint64_t before = bench_support::AllocationCount();
    state.ResumeTiming();
    wave.Release();
    allocs += bench_support::AllocationCount() - before;
    ++strokes;
  }
  state.counters["allocs_per_stroke"] = static_cast<double>(allocs) / static_cast<double>(strokes);
  state.counters["shields_struck_per_stroke"] = static_cast<double>(wave.hits - hitsBefore) / static_cast<double>(strokes);
}
BENCHMARK(BM_ReleaseRecogniseAndDispatchTo80Shields)->Unit(benchmark::kMicrosecond);

void BM_CaptureStrokePoints(benchmark::State& state) {
  BusyWave& wave = Wave();
  wave.Capture();
  wave.reader->ResetTouch();
  uint64_t allocs = 0;
  int64_t strokes = 0;
  for (auto _ : state) {
    const uint64_t before = bench_support::AllocationCount();
    wave.Capture();
    allocs += bench_support::AllocationCount() - before;
    state.PauseTiming();
    wave.reader->ResetTouch();
    state.ResumeTiming();
    ++strokes;
  }
  state.counters["samples"] = static_cast<double>(wave.stroke.size());
  state.counters["allocs_per_stroke"] = static_cast<double>(allocs) / static_cast<double>(strokes);
}
BENCHMARK(BM_CaptureStrokePoints)->Unit(benchmark::kMicrosecond);

}  // namespace

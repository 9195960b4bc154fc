// Cost of one engine frame in a busy scene: 10,000 updating components, 1,000 with a fixed step,
// 2,000 running tweens and 500 routines waiting on timers. Reports heap allocations per frame.
#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace {

struct Mover : eng::Component {
  float phase = 0.0f;
  void Update() override { phase += eng::Time::deltaTime; }
};

struct Stepper : eng::Component {
  float accumulated = 0.0f;
  void FixedUpdate() override { accumulated += eng::Time::deltaTime; }
};

struct Waiter : eng::Component {
  int wakes = 0;
  void Start() override { StartCoroutine(Loop()); }
  eng::Coroutine Loop() {
    for (;;) {
      co_await eng::Seconds(1000.0);  // waiting, as most routines are most of the time
      ++wakes;
    }
  }
};

void Restart(eng::GameObject* go, float to) {
  eng::Tween::MoveLocalX(go, to, 1000.0f).setEase(eng::Ease::InOutQuad);
}

void BuildBusyScene() {
  eng::Runtime::Get().Reset();
  eng::Tween::Init(10000);
  eng::ConstructionScope scope;
  for (int i = 0; i < 1000; ++i) {
    eng::GameObject* go = eng::NewGameObject("obj");
    for (int k = 0; k < 10; ++k) go->AddComponent<Mover>();
    go->AddComponent<Stepper>();
    if (i < 500) go->AddComponent<Waiter>();
  }
  for (int i = 0; i < 2000; ++i) Restart(eng::NewGameObject("tweened"), 5.0f);
}

void BM_BusyFrame(benchmark::State& state) {
  BuildBusyScene();
  eng::Runtime& rt = eng::Runtime::Get();
  for (int i = 0; i < 10; ++i) rt.Frame(1.0 / 60.0);  // starts, first lists compaction
  uint64_t allocsBefore = bench_support::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    rt.Frame(1.0 / 60.0);
    ++frames;
  }
  uint64_t allocs = bench_support::AllocationCount() - allocsBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
  state.counters["tweens"] = static_cast<double>(eng::Tween::ActiveCount());
  state.counters["routines"] = static_cast<double>(rt.scheduler().RunningCount());
  rt.Reset();
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

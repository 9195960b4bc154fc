// Cost of stepping 1,000 animators (five states, triggers and bools, a hook per state) in one
// frame, with heap allocations per frame (there must be none).
#include <benchmark/benchmark.h>

#include <memory>

#include "common/alloc_counter.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

// Builds the one state graph that the benchmark's animators share. "Hit" has no transition in or
// out, and "Dead" has no way out.
std::shared_ptr<eng::AnimatorController> MakeController() {
  auto c = std::make_shared<eng::AnimatorController>("Creature");
  c->AddTrigger("Attack");
  c->AddTrigger("Death");
  c->AddBool("Run");
  auto bob = [](eng::Animator& a, float) {
    a.transform()->localPosition.y = 0.1f * std::sin(a.stateTime() * 6.0f);
  };
  for (const char* s : {"Idle", "Run", "Attack", "Hit", "Dead"}) c->AddState(s).OnUpdate(bob);
  c->AddTransition("Idle", "Run").WhenBool("Run", true);
  c->AddTransition("Run", "Idle").WhenBool("Run", false);
  c->AddTransition("Idle", "Attack").WhenTrigger("Attack");
  c->AddTransition("Run", "Attack").WhenTrigger("Attack");
  c->AddTransition("Attack", "Idle").AfterSeconds(0.3f);
  // The benchmark never sets "Death", so the animators keep moving among Idle, Run and Attack.
  c->AddAnyStateTransition("Dead").WhenTrigger("Death");
  return c;
}

// The library may call this several times with different iteration counts, so each call starts
// from a reset runtime.
void BM_Step1000Animators(benchmark::State& state) {
  eng::Runtime::Get().Reset();
  auto controller = MakeController();
  std::vector<eng::Animator*> animators;
  for (int i = 0; i < 1000; ++i) {
    auto* a = eng::NewGameObject("Creature")->AddComponent<eng::Animator>();
    a->controller = controller;
    animators.push_back(a);
  }
  eng::AnimationSystem& system = eng::AnimationSystem::Get();
  // One step before counting starts keeps first-step setup out of the allocation figure.
  system.AfterRoutines();
  int frame = 0;
  const uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    // A tenth of them get a parameter written each frame, as game code does.
    for (int i = frame % 10; i < 1000; i += 10) {
      // Frame 3 writes to animators 3, 13, up to 993, which is 100 of them; ten frames reach all
      // 1,000.
      eng::Animator* a = animators[static_cast<size_t>(i)];
      // In frame 3, animator 33 gets the trigger and 13 gets the bool. Run is written true in
      // frames 0 to 9 and false in 10 to 19, so a given animator's value flips at each visit.
      if (i % 3 == 0) a->SetTrigger("Attack");
      else a->SetBool("Run", (frame / 10) % 2 == 0);
    }
    system.AfterRoutines();
    ++frame;
  }
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_Step1000Animators)->Unit(benchmark::kMicrosecond);

}  // namespace

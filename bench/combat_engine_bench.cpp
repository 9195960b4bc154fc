// The engine's share of a busy combat frame: `units` enemies built from a template six levels
// deep, each subscribing to the level's events when it spawns, idling on a tween and reading its
// muzzle's world pose every frame; each frame 10% of them are hit (their tweens cancelled and an
// attack tween and a delayed call started), two die and two new ones spawn, the level event
// fires, and the glyph drawer asks a 150-widget HUD whether each of four touches is over UI.
// The micro benchmarks isolate the calls the frame multiplies. Reports allocations per frame.
// Goal: the whole engine frame at 300 units well under 1 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "common/alloc_counter.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace {

// The level's events, as the combat code raises them.
struct LevelEvents {
  eng::Event<int> waveChanged;
  eng::Event<float> heroHit;
  eng::Event<> levelEnded;
};
LevelEvents g_level;
LevelEvents* const g_events = &g_level;

constexpr int kDepth = 6;

struct Unit : eng::Component {
  eng::Transform* body = nullptr;
  eng::Transform* muzzle = nullptr;
  int wave = 0;
  float aim = 0.0f;

  void Awake() override {
    body = transform()->GetChild(0);
    muzzle = body;
    while (muzzle->childCount() > 0) muzzle = muzzle->GetChild(0);
    g_events->waveChanged.Add(this, &Unit::OnWave);
    g_events->heroHit.Add(this, &Unit::OnHeroHit);
    g_events->levelEnded.Add(this, &Unit::OnLevelEnded);
  }
  void OnDestroy() override {
    g_events->waveChanged.Remove(this, &Unit::OnWave);
    g_events->heroHit.Remove(this, &Unit::OnHeroHit);
    g_events->levelEnded.Remove(this, &Unit::OnLevelEnded);
  }
  void Start() override { Idle(); }
  void Update() override {
    eng::Vec3 p = muzzle->position();
    eng::Quat q = muzzle->rotation();
    aim += p.x * 1e-6f + q.w * 1e-6f;
    transform()->Rotate(eng::Vec3(0.0f, 0.1f, 0.0f));
  }
  void Idle() {
    eng::Tween::MoveLocalY(body->gameObject(), 0.2f, 0.8f).setEase(eng::Ease::InOutQuad);
    eng::Tween::Value(gameObject(), 0.0f, 1.0f, 2.0f).setOnComplete([this] { Idle(); });
  }
  void Hit() {
    eng::Tween::Cancel(gameObject());
    eng::Tween::Cancel(body->gameObject());
    eng::Tween::Scale(body->gameObject(), eng::Vec3(1.1f), 0.1f);
    eng::Tween::Value(gameObject(), 0.0f, 1.0f, 0.3f).setOnUpdate([this](float v) { aim += v; });
    eng::Tween::DelayedCall(gameObject(), 0.25f, [this] { Idle(); });
  }
  void OnWave(int w) { wave = w; }
  void OnHeroHit(float d) { aim += d; }
  void OnLevelEnded() {}
};

eng::GameObject* BuildUnit(eng::Transform* parent) {
  eng::GameObject* root = eng::NewGameObject("Enemy", parent);
  eng::Transform* t = root->transform();
  for (int d = 0; d < kDepth; ++d) {
    eng::GameObject* part = eng::NewGameObject("Part", t);
    part->transform()->localPosition = eng::Vec3(0.0f, 0.3f, 0.05f);
    part->transform()->localRotation = eng::EulerToQuat(eng::Vec3(0.0f, 10.0f, 5.0f));
    eng::NewGameObject("Decor", t);  // a sibling at every level (armour, shadow)
    t = part->transform();
  }
  root->AddComponent<Unit>();
  return root;
}

const eng::Prefab kUnit{"bench_enemy", [](eng::Transform* parent) { return BuildUnit(parent); }};

struct Director : eng::Component {
  std::vector<eng::Ref<Unit>> units;
  std::vector<eng::Vec2> touches;
  eng::Rng rng{7};
  int wave = 0;
  int hitsPerFrame = 0;
  int deathsPerFrame = 2;
  bool overUi = false;

  void Spawn() {
    eng::GameObject* go = eng::Instantiate(kUnit);
    go->transform()->localPosition = eng::Vec3(rng.Range(-8.0f, 8.0f), 0.0f, rng.Range(0.0f, 20.0f));
    units.push_back(go->GetComponent<Unit>());
  }
  void Update() override {
    for (int i = 0; i < hitsPerFrame; ++i)
      if (Unit* u = units[static_cast<size_t>(rng.Range(0, static_cast<int>(units.size())))].Get()) u->Hit();
    for (int i = 0; i < deathsPerFrame; ++i) {
      size_t k = static_cast<size_t>(rng.Range(0, static_cast<int>(units.size())));
      if (Unit* u = units[k].Get()) eng::Destroy(u->gameObject());
      units[k] = units.back();
      units.pop_back();
      Spawn();
    }
    g_events->waveChanged.Invoke(++wave);
    g_events->heroHit.Invoke(0.5f);
    EventSystemQueries();
  }
  void EventSystemQueries() {
    eng::EventSystem* es = eng::EventSystem::current();
    for (const eng::Vec2& p : touches) overUi ^= es->IsPointerOverUI(p);
  }
};

// A HUD of 150 widgets: a top bar, a wallet, ten skill buttons and rows of wave pips.
void BuildHud() {
  eng::Canvas* canvas = eng::CreateCanvas("HUD");
  eng::CreateEventSystem();
  for (int p = 0; p < 15; ++p) {
    eng::UiImage* panel = eng::CreatePanel(canvas->transform(), "Panel");
    eng::RectTransform* pr = eng::RectOf(panel->gameObject());
    pr->SetAnchors(eng::Vec2((p % 5) / 5.0f, 0.9f - 0.05f * (p / 5)), eng::Vec2((p % 5 + 1) / 5.0f, 0.95f - 0.05f * (p / 5)));
    for (int k = 0; k < 9; ++k) {
      eng::UiImage* pip = eng::CreateImage(panel->transform(), "Pip", eng::Color::White());
      eng::RectOf(pip->gameObject())->SetAnchors(eng::Vec2(k / 9.0f, 0.1f), eng::Vec2((k + 1) / 9.0f, 0.9f));
    }
  }
}

Director* BuildBattle(int units) {
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::Tween::Init(10000);
  g_level.waveChanged.Clear();
  g_level.heroHit.Clear();
  g_level.levelEnded.Clear();
  BuildHud();
  auto* director = eng::NewGameObject("Director")->AddComponent<Director>();
  director->hitsPerFrame = units / 10;
  director->units.reserve(static_cast<size_t>(units) + 8);
  for (int i = 0; i < units; ++i) director->Spawn();
  // Four touches: two over the battlefield, two over the HUD's top bar.
  director->touches = {eng::Vec2(300, 800), eng::Vec2(700, 1100), eng::Vec2(120, 1800), eng::Vec2(900, 1760)};
  for (int i = 0; i < 30; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);
  return director;
}

void BM_CombatFrame(benchmark::State& state) {
  BuildBattle(static_cast<int>(state.range(0)));
  eng::Runtime& rt = eng::Runtime::Get();
  uint64_t before = bench_support::AllocationCount();
  uint64_t frames = 0;
  for (auto _ : state) {
    rt.Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["tweens"] = static_cast<double>(eng::Tween::ActiveCount());
  rt.Reset();
}
BENCHMARK(BM_CombatFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// One hit: cancel an owner's tweens among `range` busy owners and start two new ones.
void BM_CancelAndRestartTweens(benchmark::State& state) {
  eng::Runtime::Get().Reset();
  eng::Tween::Init(10000);
  std::vector<eng::GameObject*> owners;
  for (int i = 0; i < state.range(0); ++i) {
    owners.push_back(eng::NewGameObject("owner"));
    eng::Tween::MoveLocalX(owners.back(), 1.0f, 100.0f);
    eng::Tween::DelayedCall(owners.back(), 100.0f, [] {});
  }
  size_t k = 0;
  for (auto _ : state) {
    eng::GameObject* o = owners[k++ % owners.size()];
    eng::Tween::Cancel(o);
    benchmark::DoNotOptimize(eng::Tween::IsTweening(o));
    eng::Tween::MoveLocalX(o, 1.0f, 100.0f);
    eng::Tween::DelayedCall(o, 100.0f, [] {});
  }
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_CancelAndRestartTweens)->Arg(100)->Arg(1000);

// One spawn and one death: subscribe to an event with `range` listeners, then unsubscribe.
void BM_SubscribeAndUnsubscribe(benchmark::State& state) {
  struct Listener {
    int got = 0;
    void On(int v) { got += v; }
  };
  eng::Event<int> event;
  std::vector<Listener> listeners(static_cast<size_t>(state.range(0)) + 1);
  for (int i = 0; i < state.range(0); ++i) event.Add(&listeners[static_cast<size_t>(i)], &Listener::On);
  Listener& extra = listeners.back();
  uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    event.Add(&extra, &Listener::On);
    event.Remove(&extra, &Listener::On);
  }
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SubscribeAndUnsubscribe)->Arg(100)->Arg(1000);

// One "is this touch over the HUD?" query.
void BM_PointerOverUI(benchmark::State& state) {
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  BuildHud();
  eng::Runtime::Get().Frame(1.0 / 60.0);
  eng::EventSystem* es = eng::EventSystem::current();
  float x = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(es->IsPointerOverUI(eng::Vec2(x, 1800.0f)));
    x = x > 1000.0f ? 0.0f : x + 7.0f;
  }
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_PointerOverUI);

// The world position and rotation of a transform six levels deep.
void BM_DeepWorldPose(benchmark::State& state) {
  eng::Runtime::Get().Reset();
  eng::GameObject* unit = BuildUnit(nullptr);
  eng::Transform* muzzle = unit->transform();
  while (muzzle->childCount() > 0) muzzle = muzzle->GetChild(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(muzzle->position());
    benchmark::DoNotOptimize(muzzle->rotation());
    unit->transform()->localPosition.x += 1e-4f;
  }
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_DeepWorldPose);

}  // namespace

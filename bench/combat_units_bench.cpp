// The combat's own per-frame work: 40 enemy units of every kind (the shipped templates, 80
// shields between them) ticking, stepping and striking a hero who cannot fall, 20 enemy shots in
// flight, health bars' reads of every character. Rendering is not included. Reports the CPU time
// and the heap allocations of one frame in steady state, averaged over many frames: walking,
// ticking, flying and reading health allocate nothing; what remains comes from the events a
// frame sometimes holds (a slinger's new shot is a new object, the hero's shake on a hit starts
// a routine).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/alloc_counter.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/unit_controller.h"
#include "game/combat/unit_projectile_controller.h"
#include "game/core/scriptable_instance.h"
#include "game/data/game_config.h"
#include "game/data/template_library.h"
#include "game/data/glyph_config.h"

namespace {

constexpr int kUnits = 40;
constexpr int kShots = 20;

struct Field {
  std::vector<game::HPController*> health;
  std::vector<std::shared_ptr<game::GlyphConfig>> glyphs;
  std::shared_ptr<game::GameConfig> config;
};

void Build(Field& field) {
  eng::Runtime::Get().Reset();
  eng::Tween::Init(10000);
  eng::Screen::SetSize(1080, 1920);
  eng::GameObject* cam = eng::NewGameObject("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 13.0f;
  cam->transform()->SetPosition(eng::Vec3(4.5f, -3.0f, -30.0f));

  field.config = std::make_shared<game::GameConfig>();
  field.config->HeroTakeDamageDistance = 3.0f;
  field.config->StartingHeroStats = {game::StatMap{game::HeroStat::HP, 1e9f}};
  eng::NewGameObject("Assets")->AddComponent<game::ScriptableInstance>()->scriptableMap = {field.config};

  eng::GameObject* hero = eng::Instantiate(*game::TemplateLibrary::Find("hero"));
  field.health.push_back(hero->GetComponent<game::HPController>());

  const char* shields[] = {"shield_caret", "shield_rectangle", "shield_v"};
  for (const char* id : shields) {
    auto glyph = std::make_shared<game::GlyphConfig>();
    glyph->Id = id;
    glyph->ShieldPrefab = game::TemplateLibrary::Find(id);
    field.glyphs.push_back(glyph);
  }
  const char* kinds[] = {"unit_melee", "unit_armored", "unit_cycle", "unit_ghost", "unit_range"};
  int shieldCount = 0;
  for (int i = 0; i < kUnits; ++i) {
    auto prefab = game::TemplateLibrary::Find(kinds[i % 5]);
    eng::GameObject* go = eng::Instantiate(*prefab, eng::Vec3(6.0f + 0.3f * static_cast<float>(i % 20), 0.0f, 0.0f),
                                           eng::QuatIdentity());
    auto* unit = go->GetComponent<game::UnitController>();
    unit->Init();
    // The templates' own clocks, staggered so the units do not all tick in the same frame.
    unit->TickTime *= 1.0f + 0.01f * static_cast<float>(i);
    for (int s = 0; s < unit->ShieldCount() && shieldCount < 2 * kUnits; ++s, ++shieldCount)
      unit->AssignGlyph(field.glyphs[static_cast<size_t>(s) % field.glyphs.size()].get());
    field.health.push_back(unit->HPController.Get());
  }
  auto shot = game::TemplateLibrary::Find("unit_shot");
  for (int i = 0; i < kShots; ++i) {
    eng::GameObject* go = eng::Instantiate(*shot, eng::Vec3(10.0f, 2.0f, 0.0f), eng::QuatIdentity());
    auto* projectile = go->GetComponent<game::UnitProjectileController>();
    projectile->MovementTime = 1e6f;  // in flight for the whole run
    projectile->Shoot(field.health[0], 1, go);
  }
}

void BM_CombatUnitsFrame(benchmark::State& state) {
  Field field;
  Build(field);
  for (int i = 0; i < 240; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);  // past entrances and first ticks
  uint64_t allocations = 0;
  uint64_t frames = 0;
  float hpSum = 0.0f;
  for (auto _ : state) {
    const uint64_t before = bench_support::AllocationCount();
    eng::Runtime::Get().Frame(1.0 / 60.0);
    for (game::HPController* health : field.health) hpSum += health->GetHPPerc();  // the health bars
    allocations += bench_support::AllocationCount() - before;
    ++frames;
  }
  benchmark::DoNotOptimize(hpSum);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["active_shields"] = static_cast<double>(eng::Live<game::GlyphShieldController>().size());
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_CombatUnitsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The busiest combat frame, in the real combat scene: 40 units of every kind carrying 80
// shields, 20 enemy projectiles kept in flight, units struck every frame (health flashes,
// shakes and floating damage numbers), the hero's bolts, and the scene's HUD, stepped headless
// (game and engine, no GL submit). And one stroke released: recognition against the glyphs on
// screen, then the strike dispatched to every shield.
// Goals: the frame at most 0.15 ms with no heap allocation in steady state; the stroke at most
// 20 us.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "common/alloc_counter.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/live.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/range_unit_controller.h"
#include "game/combat/unit_controller.h"
#include "game/combat/unit_projectile_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_recognition.h"
#include "game/glyphs/stroke_noise.h"

namespace {

constexpr int kUnits = 40;
constexpr int kProjectiles = 20;
constexpr int kHitsPerFrame = 2;
constexpr int32_t kBenchLevel = 990;
constexpr int kImmortal = 1 << 29;

struct Battle {
  std::vector<eng::Ref<game::UnitController>> units;
  std::vector<eng::Ref<game::UnitProjectileController>> projectiles;
  std::shared_ptr<const eng::Prefab> projectile;
  eng::Ref<game::HeroController> hero;
  int shields = 0;
  eng::Rng rng{11};
};

std::vector<game::GlyphConfig*> Glyphs() {
  std::vector<game::GlyphConfig*> glyphs;
  if (const game::GameConfig* config = game::GameConfig::Instance())
    for (const auto& g : config->ListenedGlyphs) glyphs.push_back(g.get());
  return glyphs;
}

game::UnitController* SpawnUnit(Battle& battle, const char* kind, const std::vector<game::GlyphConfig*>& glyphs, int i) {
  auto prefab = game::PrefabConfig::GetPrefab(kind);
  if (!prefab) return nullptr;
  eng::GameObject* go = eng::Instantiate(*prefab);
  auto* unit = go->GetComponent<game::UnitController>();
  unit->Init();
  go->transform()->SetPosition(eng::Vec3(4.0f + 0.6f * static_cast<float>(i % 14), -1.8f + 0.3f * static_cast<float>(i % 13), 0.0f));
  unit->ScalePower(1.0f);
  unit->HPController->OverrideHP(kImmortal, true, true);
  for (int s = 0; s < unit->ShieldCount(); ++s) unit->AssignGlyph(glyphs[static_cast<size_t>((i + s) % glyphs.size())]);
  unit->SpawnAnimation(true);
  battle.shields += unit->ShieldCount();
  if (auto* range = go->GetComponent<game::RangeUnitController>(); range && !battle.projectile)
    battle.projectile = range->ProjectilePefab;
  battle.units.emplace_back(unit);
  return unit;
}

// The combat scene on a level whose one wave spawns a unit and then waits for good, with the
// bench's own units added to the field.
Battle& BuildBattle() {
  static Battle* battle = nullptr;
  delete battle;
  battle = new Battle();
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::Log::printEnabled = false;
  game::LevelData level;
  level.Index = kBenchLevel;
  game::WaveData wave;
  wave.PowerScale = 1.0f;
  wave.EnemyPrefabs = {"melee"};
  wave.EnemyCount = {2};
  wave.GlyphIds = {"caret"};
  wave.SpawnDelay = 1.0e6f;
  level.WaveData = {wave};
  game::DataLoader::Instance().LevelData.GetOrAdd(kBenchLevel) = level;
  game::SceneCache::Instance().SetPlayLevelIndex(kBenchLevel);
  eng::Runtime::Get().LoadSceneNow(content::kLevelIndex);
  // Past the opening scroll and the first spawn.
  for (int i = 0; i < 200; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);

  if (game::HeroController* hero = game::HeroController::Instance()) {
    hero->HPController->OverrideHP(kImmortal, true, true);
    battle->hero = hero;
  }
  // Alternating a three-shield unit (armored, cycle) with a one-shield one (range, melee, ghost)
  // gives 40 units with 80 shields on the shipped templates.
  const std::vector<game::GlyphConfig*> glyphs = Glyphs();
  const char* const multi[] = {"armored", "cycle"};
  const char* const single[] = {"range", "melee", "ghost"};
  for (int i = 0; i < kUnits && !glyphs.empty(); ++i)
    SpawnUnit(*battle, i % 2 == 0 ? multi[(i / 2) % 2] : single[(i / 2) % 3], glyphs, i);
  return *battle;
}

// Keeps the projectiles in flight and strikes a few units, as a frame of a busy fight does.
void Drive(Battle& battle) {
  std::erase_if(battle.projectiles, [](const auto& p) { return !p.Get(); });
  game::HeroController* hero = battle.hero.Get();
  while (battle.projectile && hero && static_cast<int>(battle.projectiles.size()) < kProjectiles) {
    const float x = 6.0f + battle.rng.Range(0.0f, 5.0f);
    eng::GameObject* go = eng::Instantiate(*battle.projectile, eng::Vec3(x, 1.5f, 0.0f), eng::QuatIdentity());
    auto* p = go->GetComponent<game::UnitProjectileController>();
    p->Shoot(hero->HPController.Get(), 1, nullptr);
    battle.projectiles.emplace_back(p);
  }
  for (int i = 0; i < kHitsPerFrame; ++i) {
    const auto& ref = battle.units[static_cast<size_t>(battle.rng.Range(0, static_cast<int>(battle.units.size())))];
    // Every other strike perfect, so both looks of damage number keep a pool.
    if (game::UnitController* unit = ref.Get()) unit->HPController->Hit(12, nullptr, i % 2 == 0);
  }
}

void BM_BusiestCombatFrame(benchmark::State& state) {
  Battle& battle = BuildBattle();
  // Ten seconds of fighting fill the pools (damage numbers, sounds, effects) to their steady size.
  for (int i = 0; i < 600; ++i) {
    Drive(battle);
    eng::Runtime::Get().Frame(1.0 / 60.0);
  }
  const uint64_t before = bench_support::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    Drive(battle);
    eng::Runtime::Get().Frame(1.0 / 60.0);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(frames);
  state.counters["units"] = static_cast<double>(battle.units.size());
  state.counters["shields"] = static_cast<double>(battle.shields);
  state.counters["active_shields"] = static_cast<double>(eng::Live<game::GlyphShieldController>().size());
  state.counters["projectiles"] = static_cast<double>(battle.projectiles.size());
}
BENCHMARK(BM_BusiestCombatFrame)->Unit(benchmark::kMicrosecond);

// The glyphs on screen, and recognition of a person's stroke among them.
struct StrokeBench {
  std::vector<game::GlyphConfig*> glyphs = Glyphs();
  game::GlyphRecognition recognition;
  game::GlyphRecognition::Filter visible;
  std::vector<std::vector<eng::Vec2>> strokes = std::vector<std::vector<eng::Vec2>>(16);
  size_t next = 0;

  StrokeBench() {
    for (const game::GlyphConfig* g : glyphs) recognition.AddGlyph(*g);
    recognition.SetFilter(visible);
    game::StrokeNoise noise(5);
    for (size_t i = 0; i < strokes.size(); ++i)
      noise.Draw(glyphs[i % glyphs.size()]->Points, game::StrokeProfile::Novice(), {540.0f, 700.0f}, 300.0f, false,
                 strokes[i]);
  }
  game::GlyphRecognition::Match Release() {
    visible.clear();
    for (const game::GlyphShieldController* s : eng::Live<game::GlyphShieldController>())
      if (const std::string* id = s->GlpyhId()) visible.insert(*id);
    return recognition.Recognize(strokes[next++ % strokes.size()]);
  }
};

// The stroke alone: the filter of visible glyphs rebuilt and the stroke recognised.
void BM_StrokeRecognition(benchmark::State& state) {
  BuildBattle();
  StrokeBench stroke;
  for (auto _ : state) benchmark::DoNotOptimize(stroke.Release());
}
BENCHMARK(BM_StrokeRecognition)->Unit(benchmark::kMicrosecond);

// One released stroke in full: recognised, then the strike heard by every shield in the scene;
// those bearing the glyph hit their unit, which shows its damage, and the hero casts a bolt at
// each (units cannot die here).
void BM_StrokeReleased(benchmark::State& state) {
  BuildBattle();
  for (int i = 0; i < 60; ++i) eng::Runtime::Get().Frame(1.0 / 60.0);
  StrokeBench stroke;
  const std::vector<game::GlyphShieldController*> shields = eng::FindObjectsOfType<game::GlyphShieldController>(true);
  int recognised = 0;
  int struck = 0;
  for (auto _ : state) {
    const game::GlyphRecognition::Match match = stroke.Release();
    if (match.accepted && match.glyph) {
      ++recognised;
      for (game::GlyphShieldController* s : shields) {
        const std::string* id = s->GlpyhId();
        struck += s->Active() && id && *id == match.glyph->Id;
        s->GlyphTriggered(match.glyph->Id, match.score);
      }
    }
    // A frame passes between two strokes, so the strikes' damage numbers and bolts come and go
    // as they do in play instead of piling up.
    state.PauseTiming();
    eng::Runtime::Get().Frame(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.counters["shields"] = static_cast<double>(shields.size());
  state.counters["recognised_share"] = static_cast<double>(recognised) / static_cast<double>(state.iterations());
  state.counters["struck_per_stroke"] = static_cast<double>(struck) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StrokeReleased)->Unit(benchmark::kMicrosecond);

}  // namespace

// The autoplay bot playing the last level (the campaign's busiest: six waves of every unit kind)
// in the real combat scene, stepped headless at 1/60 s: the cost of a frame in the busiest wave
// (the wave whose frames cost most on average; the hero is made unbeatable so that every wave
// is played out) and how many times faster than real time the
// whole level plays. Goals: the busiest wave's mean frame well under a phone's 16 ms budget
// share for game logic (0.5 ms here), and the level at least 200x real time on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <vector>

#include "common/island_entry.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"

namespace {

void BM_AutoplayBusiestLevel(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "glyphward-autoplay-bench";
  eng::Application::SetPersistentDataPath(dir.string());
  eng::Runtime& runtime = eng::Runtime::Get();
  double busiestMean = 0.0, busiestMax = 0.0, speed = 0.0;
  int busiestWave = 0;
  for (auto _ : state) {
    state.PauseTiming();
    runtime.Reset();
    eng::Random::InitState(5);
    runtime.LoadSceneNow(content::kLevelIndex);  // loads the tables
    int32_t last = 0;
    for (const auto& [index, level] : game::DataLoader::Instance().LevelData) last = std::max(last, index);
    game::SceneCache::Instance().SetPlayLevelIndex(last);
    runtime.LoadSceneNow(content::kLevelIndex);
    runtime.Frame(1.0 / 60.0);
    // The hero holds out, so every wave is played to its end whatever the strokes.
    if (game::HeroController* hero = game::HeroController::Instance(); hero && hero->HPController)
      hero->HPController->OverrideHP(1 << 29, true, true);
    game::AutoplayBot bot({.profile = game::BotProfile::Skilled(), .seed = 5, .buysUpgrades = false, .levelsToPlay = 1});
    state.ResumeTiming();

    std::vector<double> waveTotal, waveMax;
    std::vector<int> waveFrames;
    const double simStart = eng::Time::unscaledTime;
    const auto wallStart = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 60 * 600 && !bot.Finished(); ++frame) {
      bot.Tick();
      const auto t0 = std::chrono::steady_clock::now();
      runtime.Frame(1.0 / 60.0);
      const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
      game::LevelController* level = game::LevelController::Instance();
      if (!level) continue;
      const size_t wave = static_cast<size_t>(std::max(0, level->CurrentWave));
      if (wave >= waveTotal.size()) {
        waveTotal.resize(wave + 1, 0.0);
        waveMax.resize(wave + 1, 0.0);
        waveFrames.resize(wave + 1, 0);
      }
      waveTotal[wave] += us;
      waveMax[wave] = std::max(waveMax[wave], us);
      ++waveFrames[wave];
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    speed = (eng::Time::unscaledTime - simStart) / std::max(wall, 1e-9);
    busiestMean = 0.0;
    for (size_t w = 0; w < waveTotal.size(); ++w) {
      if (waveFrames[w] == 0) continue;
      const double mean = waveTotal[w] / waveFrames[w];
      if (mean > busiestMean) {
        busiestMean = mean;
        busiestMax = waveMax[w];
        busiestWave = static_cast<int>(w);
      }
    }
  }
  state.counters["busiest_wave"] = busiestWave;
  state.counters["busiest_wave_mean_us"] = busiestMean;
  state.counters["busiest_wave_max_us"] = busiestMax;
  state.counters["x_real_time"] = speed;
  runtime.Reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_AutoplayBusiestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bot playing the base world from a fresh save (the mentor's welcome read) for ten simulated
// minutes (its clock following the frames, as a headless run's does): how many times faster than real time it
// plays, in the process's CPU time (one core), and its mean frame. Goal: a bot hour at least 200x
// real time.
void BM_AutoplayBaseWorld(benchmark::State& state) {
  eng::Runtime& runtime = eng::Runtime::Get();
  constexpr int kFrames = 60 * 600;
  double speed = 0.0, meanUs = 0.0;
  int level = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::PrepareIslandEntry();
    eng::Random::InitState(5);
    runtime.LoadSceneNow(content::kBaseIndex);
    game::AutoplayBot bot({.profile = game::BotProfile::Skilled(), .seed = 5, .playsBaseWorld = true});
    const int64_t clockStart = eng::DateTime::UtcNow().Ticks();
    state.ResumeTiming();
    const std::clock_t start = std::clock();
    for (int frame = 0; frame < kFrames; ++frame) {
      eng::WallClock::fixedUtcTicks = clockStart + static_cast<int64_t>(frame * eng::TimeSpan::TicksPerSecond / 60);
      bot.Tick();
      runtime.Frame(1.0 / 60.0);
    }
    const double cpu = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    speed = kFrames / 60.0 / std::max(cpu, 1e-9);
    meanUs = 1e6 * cpu / kFrames;
    level = bot.BaseWorldMilestones().PlayerLevel() + 1;
    eng::WallClock::fixedUtcTicks = 0;
  }
  state.counters["x_real_time"] = speed;
  state.counters["frame_mean_us"] = meanUs;
  state.counters["player_level"] = level;
  runtime.Reset();
}
BENCHMARK(BM_AutoplayBaseWorld)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

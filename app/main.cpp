// glyphward: parses the command line, picks a platform and runs the frame loop.
//
//   glyphward [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--assets-dir DIR]
//             [--autoplay [novice|skilled]] [--levels N] [--screenshot FILE] [--seed N]
//             [--record FILE | --replay FILE] [--physics-debug] [--gles] [--cache-dir DIR]
//             [--record-strokes FILE]
//   glyphward --check-data [--assets-dir DIR]    checks the shipped data and exits
//   glyphward --progress [--data-dir DIR]        prints the saved wallet and level and exits
//   glyphward --write-sounds DIR                 writes every game sound as a WAV file and exits
//   glyphward --glyph-report [--strokes N]       measures the glyph set against human-like strokes
//   glyphward --glyph-report --strokes-file FILE scores strokes recorded with --record-strokes
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/platform/asset_cache.h"
#include "engine/platform/file_io.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/resources.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/startup.h"

#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/bot_profile.h"
#include "game/autoplay/input_replay.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/glyphs/stroke_recorder.h"

#include "check_data.h"
#include "glyph_report.h"
#include "write_sounds.h"

namespace {

struct Options {
  bool headless = false;
  long frames = -1;  // -1: until quit
  std::string scene;
  std::string dataDir;
  std::string assetsDir;
  std::string screenshot;
  std::string autoplay;  // empty: a person plays
  long levels = -1;      // autoplay: levels to play before quitting
  std::string record;    // write a replay of this run here
  std::string replay;    // play this replay back instead of taking input
  std::string cacheDir;  // where made sounds and pictures are kept; "-": nowhere
  std::string strokes;   // write every stroke the reader reads here
  bool progress = false; // print what the save holds and exit
  bool noUpgrades = false;  // autoplay: never open the menu's shops
  bool physicsDebug = false;
  bool gles = false;
  long seed = -1;
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: glyphward [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--assets-dir DIR]\n"
               "                 [--autoplay [novice|skilled]] [--levels N] [--screenshot FILE] [--seed N]\n"
               "                 [--record FILE | --replay FILE] [--physics-debug] [--gles] [--cache-dir DIR|-]\n"
               "                 [--record-strokes FILE]\n");
}

bool ParseLong(const char* text, long& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < 0) return false;
  out = v;
  return true;
}

// Returns 0 on success, otherwise the exit code.
int Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "glyphward: %s needs a value\n", flag);
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") {
      o.autoplay = "novice";
      if (i + 1 < argc && argv[i + 1][0] != '-') o.autoplay = argv[++i];
      if (!game::BotProfile::Named(o.autoplay)) {
        std::fprintf(stderr, "glyphward: --autoplay takes novice or skilled, not '%s'\n", o.autoplay.c_str());
        return 2;
      }
    }
    else if (a == "--physics-debug") o.physicsDebug = true;
    else if (a == "--progress") o.progress = true;
    else if (a == "--no-upgrades") o.noUpgrades = true;
    else if (a == "--gles") o.gles = true;  // the phone's OpenGL ES 3.0 path
    else if (a == "--frames" || a == "--seed" || a == "--levels") {
      const char* v = value(a.c_str());
      long n = 0;
      if (!v || !ParseLong(v, n)) {
        std::fprintf(stderr, "glyphward: %s expects a non-negative whole number\n", a.c_str());
        return 2;
      }
      (a == "--frames" ? o.frames : a == "--seed" ? o.seed : o.levels) = n;
    } else if (a == "--scene" || a == "--data-dir" || a == "--assets-dir" || a == "--screenshot" || a == "--record" ||
               a == "--replay" || a == "--cache-dir" || a == "--record-strokes") {
      const char* v = value(a.c_str());
      if (!v) return 2;
      if (a == "--scene") o.scene = v;
      else if (a == "--record") o.record = v;
      else if (a == "--replay") o.replay = v;
      else if (a == "--cache-dir") o.cacheDir = v;
      else if (a == "--record-strokes") o.strokes = v;
      else if (a == "--data-dir") o.dataDir = v;
      else if (a == "--assets-dir") o.assetsDir = v;
      else o.screenshot = v;
    } else if (a == "--help" || a == "-h") {
      PrintUsage();
      return 1;
    } else {
      std::fprintf(stderr, "glyphward: unknown option %s\n", a.c_str());
      PrintUsage();
      return 2;
    }
  }
  if (!o.record.empty() && !o.replay.empty()) {
    std::fprintf(stderr, "glyphward: --record and --replay cannot be used together\n");
    return 2;
  }
  if (!o.replay.empty() && !o.autoplay.empty()) {
    std::fprintf(stderr, "glyphward: a replay plays its own input; drop --autoplay\n");
    return 2;
  }
  return 0;
}

// What a run ended with, the line a recording and its replay must both print.
void PrintResult() {
  std::printf("result wallet %lld current %d save %016llx\n", static_cast<long long>(game::PlayerData::scWallet()),
              game::SceneCache::Instance().GetCurrentLevelIndex(),
              static_cast<unsigned long long>(game::FileFingerprint(game::Database::SavePath())));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (int code = app::RunDataCheckIfAsked(argc, argv); code >= 0) return code;
  if (int code = app::RunSoundExportIfAsked(argc, argv); code >= 0) return code;
  if (int code = app::RunGlyphReportIfAsked(argc, argv); code >= 0) return code;
  Options opt;
  if (int code = Parse(argc, argv, opt)) return code == 1 ? 0 : code;

  if (opt.progress) {
    // What the next start would load: scripts check progress survives a kill with this.
    if (!opt.dataDir.empty()) eng::Application::SetPersistentDataPath(opt.dataDir);
    std::printf("progress wallet %lld current %d\n", static_cast<long long>(game::PlayerData::scWallet()),
                game::SceneCache::Instance().GetCurrentLevelIndex());
    return 0;
  }
  // A replay starts from the files it recorded; without --data-dir it plays in a scratch directory
  // so that the player's own save is never overwritten.
  game::InputRecording replay;
  std::string scratchDir;
  if (!opt.replay.empty()) {
    const std::optional<std::string> text = eng::ReadFile(opt.replay);
    if (!text) {
      std::fprintf(stderr, "glyphward: cannot read the replay %s\n", opt.replay.c_str());
      return 2;
    }
    std::string error;
    if (!game::InputRecording::Parse(*text, replay, error)) {
      std::fprintf(stderr, "glyphward: %s: %s\n", opt.replay.c_str(), error.c_str());
      return 2;
    }
    if (opt.dataDir.empty()) {
      scratchDir = (std::filesystem::temp_directory_path() / ("glyphward-replay-" + std::to_string(::getpid()))).string();
      opt.dataDir = scratchDir;
    }
    opt.seed = static_cast<long>(replay.seed);
  }
  if (!opt.record.empty() && opt.seed < 0)
    opt.seed = static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
  if (!opt.dataDir.empty()) eng::Application::SetPersistentDataPath(opt.dataDir);
  // Recorded and replayed runs step a fixed 1/60 s; their wall clock moves with the frames from
  // before anything reads it.
  constexpr double kFrameSeconds = 1.0 / 60.0;
  game::InputRecording recording;
  if (!opt.record.empty()) {
    recording = game::InputRecording::Begin(static_cast<uint64_t>(opt.seed), 0);
    recording.SetClock(0, kFrameSeconds);
  }
  if (!opt.replay.empty()) replay.SetClock(0, kFrameSeconds);
  if (!opt.replay.empty() && !replay.RestoreFiles()) {
    std::fprintf(stderr, "glyphward: cannot write the replay's save into %s\n", opt.dataDir.c_str());
    return 1;
  }
  if (!opt.assetsDir.empty()) eng::Resources::SetRoot(opt.assetsDir);
  // An autoplayed run is reproducible even without a seed: the bot and the game then use seed 1.
  if (opt.seed < 0 && !opt.autoplay.empty()) opt.seed = 1;
  if (opt.seed >= 0) eng::Random::InitState(static_cast<uint64_t>(opt.seed));
  eng::Physics::debugDraw = opt.physicsDebug;

  int buildIndex = 0;
  if (!opt.scene.empty()) {
    const auto* entry = eng::SceneManager::Find(opt.scene);
    if (!entry) {
      std::fprintf(stderr, "glyphward: unknown scene '%s'; registered scenes:", opt.scene.c_str());
      for (const auto& e : eng::SceneManager::entries()) std::fprintf(stderr, " %s", e.name.c_str());
      std::fprintf(stderr, "\n");
      return 2;
    }
    buildIndex = entry->buildIndex;
  } else if (!opt.replay.empty()) {
    buildIndex = replay.scene;
  } else if (!eng::SceneManager::Find(0)) {
    // No boot scene registered: start the first scene there is.
    if (eng::SceneManager::entries().empty()) {
      std::fprintf(stderr, "glyphward: no scenes are registered\n");
      return 2;
    }
    buildIndex = eng::SceneManager::entries().front().buildIndex;
  }

  recording.scene = buildIndex;
  std::unique_ptr<eng::Platform> platform;
  if (opt.headless) {
    platform = std::make_unique<eng::HeadlessPlatform>();
  } else {
    eng::SdlPlatformOptions window;
    // A screenshot run steps a fixed 1/60 s per frame, so the same command gives the same picture.
    // So do recordings and replays, so the replay's frames are the recording's.
    window.fixedTimestep = !opt.screenshot.empty() || !opt.record.empty() || !opt.replay.empty();
    window.forceGles = opt.gles;
    platform = std::make_unique<eng::SdlPlatform>(window);
  }
  if (!platform->Init()) {
    if (!opt.headless)
      std::fprintf(stderr, "glyphward: no window could be opened; use --headless, or SDL_VIDEODRIVER=offscreen\n");
    return 1;
  }
  // Sounds and pictures are made once per build and kept beside the program (or in --cache-dir);
  // a start without the cache makes them all again, as the first one did.
  if (opt.cacheDir != "-") {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string dir = !opt.cacheDir.empty() ? opt.cacheDir : ec ? "" : (exe.parent_path() / "asset-cache").string();
    if (!dir.empty()) eng::AssetCache::Open(dir);
  }

  if (!opt.strokes.empty()) {
    std::string error;
    if (!game::StrokeRecorder::Start(opt.strokes, error)) {
      std::fprintf(stderr, "glyphward: cannot write the strokes to %s: %s\n", opt.strokes.c_str(), error.c_str());
      return 2;
    }
  }

  eng::Startup::RunAll();
  eng::Runtime& runtime = eng::Runtime::Get();
  runtime.LoadSceneNow(buildIndex);

  std::unique_ptr<game::AutoplayBot> bot;
  if (!opt.autoplay.empty()) {
    game::AutoplayOptions play;
    play.profile = *game::BotProfile::Named(opt.autoplay);
    play.seed = static_cast<uint64_t>(opt.seed);
    play.levelsToPlay = static_cast<int32_t>(opt.levels);
    play.buysUpgrades = !opt.noUpgrades;
    bot = std::make_unique<game::AutoplayBot>(play);
    // One line per level on stdout, flushed at once, so scripts can read a run that is cut short.
    bot->onLevelResult = [](const game::BotLevelResult& r) {
      // Its strokes first: what each meant, what the reader made of it, the glyph's thresholds.
      static constexpr const char* kRead[] = {"own", "other", "none", "gone"};
      for (const game::BotStroke& s : r.strokeLog)
        std::printf("stroke %s %s %.2f %.2f %.2f %s %s\n", s.glyph.c_str(), kRead[static_cast<int>(s.read)], s.score,
                    s.minConfidence, s.maxConfidence, s.swipe ? "swipe" : "shape",
                    s.mixUp ? "mixup" : s.sloppy ? "sloppy" : "clean");
      std::printf("level %d %s seconds %.1f earned %lld spent %lld strokes %d wrong %d wallet %lld current %d\n",
                  r.level, r.won ? "won" : "lost", r.seconds, static_cast<long long>(r.coinsEarned),
                  static_cast<long long>(r.coinsSpent), r.strokes, r.wrongStrokes,
                  static_cast<long long>(r.walletAfter), r.currentLevelAfter);
      std::fflush(stdout);
    };
  }

  long frame = 0;
  bool soundOpen = false, gameShown = false;
  for (; runtime.running() && (opt.frames < 0 || frame < opt.frames); ++frame) {
    // Windowed runs play sound (SDL's dummy driver when there is no device); headless runs keep
    // the mixer's state and output nothing. Finding the device can take a tenth of a second, so it
    // opens once the first scene after the boot screen is up (or after a second on the boot
    // screen); what already plays carries on through the switch.
    if (!soundOpen && !opt.headless && (gameShown || frame >= 60)) {
      eng::AudioMixer::Get().OpenDeviceOutput();
      soundOpen = true;
    }
    platform->PumpEvents();
    if (!opt.replay.empty()) {
      if (static_cast<uint64_t>(frame) >= replay.frames) break;
      eng::Input::DropQueued();  // the window's own input does not belong to the replay
      replay.Queue(static_cast<uint64_t>(frame));
      replay.SetClock(static_cast<uint64_t>(frame), kFrameSeconds);
    } else if (bot) {
      if (bot->Finished()) eng::Application::Quit();
      bot->Tick();
    }
    if (!opt.record.empty()) {
      recording.Capture(static_cast<uint64_t>(frame));
      recording.SetClock(static_cast<uint64_t>(frame), kFrameSeconds);
    }
    runtime.Frame(platform->WaitForNextFrame());
    platform->Present();
    gameShown = gameShown || eng::SceneManager::GetActiveScene().buildIndex != 0;
  }
  // A screenshot that was asked for and not written is a failure, so scripts notice.
  bool shotFailed = false;
  if (!opt.screenshot.empty() && !platform->SaveScreenshot(opt.screenshot)) {
    eng::Log::Error(opt.headless ? "Screenshots need a window (drop --headless); none written to " + opt.screenshot
                                 : "No screenshot written to " + opt.screenshot);
    shotFailed = true;
  }
  if (runtime.running()) {
    // Leave the way a closed window does: quit notifications, then teardown.
    eng::Application::Quit();
    runtime.Frame(0.0);
  }
  eng::AudioMixer::Get().UseNullOutput();  // closes the sound device
  if (game::StrokeRecorder* strokes = game::StrokeRecorder::Active()) {
    std::fprintf(stderr, "glyphward: %d strokes written to %s\n", strokes->recorded(), opt.strokes.c_str());
    game::StrokeRecorder::Stop();
  }
  platform->Shutdown();
  bool recordFailed = false;
  if (!opt.record.empty()) {
    recording.Finish(static_cast<uint64_t>(frame));
    std::ofstream out(opt.record, std::ios::binary | std::ios::trunc);
    out << recording.Text();
    recordFailed = !out;
    if (recordFailed) std::fprintf(stderr, "glyphward: cannot write the replay %s\n", opt.record.c_str());
  }
  if (!opt.record.empty() || !opt.replay.empty()) PrintResult();
  if (!scratchDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(scratchDir, ec);
  }
  return shotFailed || recordFailed ? 1 : 0;
}

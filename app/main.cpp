// glyphward: parses the command line, picks a platform and runs the frame loop.
//
//   glyphward [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--assets-dir DIR]
//             [--autoplay [novice|skilled]] [--island] [--levels N] [--screenshot FILE] [--seed N]
//             [--base-world] [--base-level N] [--bot-trace]
//             [--record FILE | --replay FILE] [--physics-debug] [--gles] [--cache-dir DIR]
//             [--record-strokes FILE] [--window WxH] [--level N]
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
#include "engine/platform/clock.h"
#include "engine/platform/file_io.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/resources.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/platform/startup.h"

#include "content/scenes/island_layout.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/bot_profile.h"
#include "game/autoplay/input_replay.h"
#include "game/autoplay/base_world_progress.h"
#include "game/autoplay/run_report.h"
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
  bool island = false;      // autoplay: walk a tour of the island once the menu offers it
  bool baseWorld = false;   // autoplay: play the base world once the menu offers it
  long baseLevel = -1;      // autoplay: quit once the base-world player level (shown) reaches this
  bool botTrace = false;    // autoplay: print each base-world errand as it begins
  bool physicsDebug = false;
  bool gles = false;
  long seed = -1;
  int windowWidth = 0;  // 0: the platform's portrait default
  int windowHeight = 0;
  long level = 0;  // 1-based level Game_Scene plays when started directly; 0: the saved one
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: glyphward [--headless] [--frames N] [--scene NAME] [--data-dir DIR] [--assets-dir DIR]\n"
               "                 [--autoplay [novice|skilled]] [--island] [--levels N] [--screenshot FILE] [--seed N]\n"
               "                 [--base-world] [--base-level N] [--bot-trace]\n"
               "                 [--record FILE | --replay FILE] [--physics-debug] [--gles] [--cache-dir DIR|-]\n"
               "                 [--record-strokes FILE] [--window WxH] [--level N]\n");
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
    else if (a == "--island") o.island = true;
    else if (a == "--base-world") o.baseWorld = true;
    else if (a == "--bot-trace") o.botTrace = true;
    else if (a == "--gles") o.gles = true;  // the phone's OpenGL ES 3.0 path
    else if (a == "--window") {
      // Another window shape: a landscape desktop, a tall phone, a tablet.
      const char* v = value(a.c_str());
      int w = 0, h = 0;
      char tail = 0;
      if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "glyphward: --window expects WIDTHxHEIGHT in pixels, 64 to 8192 each (540x960)\n");
        return 2;
      }
      o.windowWidth = w;
      o.windowHeight = h;
    } else if (a == "--level") {
      const char* v = value(a.c_str());
      long n = 0;
      if (!v || !ParseLong(v, n) || n < 1 || n > 100000) {
        std::fprintf(stderr, "glyphward: --level expects a level number from 1, as the game shows it\n");
        return 2;
      }
      o.level = n;
    } else if (a == "--base-level") {
      // The level as the game shows it (from 1); the bot plays the base world until it is reached.
      const char* v = value(a.c_str());
      long n = 0;
      if (!v || !ParseLong(v, n) || n < 1 || n > 1000) {
        std::fprintf(stderr, "glyphward: --base-level expects a player level from 1, as the game shows it\n");
        return 2;
      }
      o.baseLevel = n;
      o.baseWorld = true;
    } else if (a == "--frames" || a == "--seed" || a == "--levels") {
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

// Recorded and replayed runs step a fixed 1/60 s; their wall clock moves with the frames from
// before anything reads it.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Everything one run of the game holds between its phases.
struct Run {
  Options opt;
  game::InputRecording replay;     // the input played back (--replay)
  game::InputRecording recording;  // the input being recorded (--record)
  std::string scratchDir;          // a replay's throw-away data directory
  int buildIndex = 0;
  std::unique_ptr<eng::Platform> platform;
  std::unique_ptr<game::AutoplayBot> bot;
  int64_t botClockStart = 0;  // a headless bot's wall clock at frame 0 (0: the real clock)
  long frames = 0;  // frames run
};

// A phase's outcome: carry on, or leave main with this exit code.
using Exit = std::optional<int>;

Exit PrintProgress(const Options& opt) {
  // What the next start would load: scripts check progress survives a kill with this.
  if (!opt.dataDir.empty()) eng::Application::SetPersistentDataPath(opt.dataDir);
  std::printf("progress %s\n", game::SavedProgress().c_str());
  return 0;
}

// A replay starts from the files it recorded; without --data-dir it plays in a scratch directory
// so that the player's own save is never overwritten.
Exit LoadReplay(Run& run) {
  Options& opt = run.opt;
  if (opt.replay.empty()) return std::nullopt;
  const std::optional<std::string> text = eng::ReadFile(opt.replay);
  if (!text) {
    std::fprintf(stderr, "glyphward: cannot read the replay %s\n", opt.replay.c_str());
    return 2;
  }
  std::string error;
  if (!game::InputRecording::Parse(*text, run.replay, error)) {
    std::fprintf(stderr, "glyphward: %s: %s\n", opt.replay.c_str(), error.c_str());
    return 2;
  }
  if (opt.dataDir.empty()) {
    run.scratchDir = (std::filesystem::temp_directory_path() / ("glyphward-replay-" + std::to_string(::getpid()))).string();
    opt.dataDir = run.scratchDir;
  }
  opt.seed = static_cast<long>(run.replay.seed);
  return std::nullopt;
}

// The data directory, the recording clocks, a replay's save files, the assets and the seed.
Exit PrepareFilesClocksAndSeed(Run& run) {
  Options& opt = run.opt;
  if (!opt.record.empty() && opt.seed < 0)
    opt.seed = static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
  if (!opt.dataDir.empty()) eng::Application::SetPersistentDataPath(opt.dataDir);
  if (!opt.record.empty()) {
    run.recording = game::InputRecording::Begin(static_cast<uint64_t>(opt.seed), 0);
    run.recording.SetClock(0, kFrameSeconds);
  }
  if (!opt.replay.empty()) run.replay.SetClock(0, kFrameSeconds);
  // A headless bot plays many times faster than the clock on the wall: its clock follows the
  // frames, so an upgrade of a minute lasts a simulated minute.
  if (opt.headless && !opt.autoplay.empty() && opt.record.empty()) {
    run.botClockStart = eng::DateTime::UtcNow().Ticks();
    eng::WallClock::fixedUtcTicks = run.botClockStart;
  }
  if (!opt.replay.empty() && !run.replay.RestoreFiles()) {
    std::fprintf(stderr, "glyphward: cannot write the replay's save into %s\n", opt.dataDir.c_str());
    return 1;
  }
  if (!opt.assetsDir.empty()) eng::Resources::SetRoot(opt.assetsDir);
  // An autoplayed run is reproducible even without a seed: the bot and the game then use seed 1.
  if (opt.seed < 0 && !opt.autoplay.empty()) opt.seed = 1;
  if (opt.seed >= 0) eng::Random::InitState(static_cast<uint64_t>(opt.seed));
  eng::Physics::debugDraw = opt.physicsDebug;
  return std::nullopt;
}

// --scene, else the replay's scene, else the boot scene (or the first registered one).
Exit ChooseScene(Run& run) {
  const Options& opt = run.opt;
  run.buildIndex = 0;
  if (!opt.scene.empty()) {
    const auto* entry = eng::SceneManager::Find(opt.scene);
    if (!entry) {
      std::fprintf(stderr, "glyphward: unknown scene '%s'; registered scenes:", opt.scene.c_str());
      for (const auto& e : eng::SceneManager::entries()) std::fprintf(stderr, " %s", e.name.c_str());
      std::fprintf(stderr, "\n");
      return 2;
    }
    run.buildIndex = entry->buildIndex;
  } else if (!opt.replay.empty()) {
    run.buildIndex = run.replay.scene;
  } else if (!eng::SceneManager::Find(0)) {
    // No boot scene registered: start the first scene there is.
    if (eng::SceneManager::entries().empty()) {
      std::fprintf(stderr, "glyphward: no scenes are registered\n");
      return 2;
    }
    run.buildIndex = eng::SceneManager::entries().front().buildIndex;
  }
  run.recording.scene = run.buildIndex;
  return std::nullopt;
}

Exit OpenPlatform(Run& run) {
  const Options& opt = run.opt;
  if (opt.headless) {
    run.platform = std::make_unique<eng::HeadlessPlatform>();
  } else {
    eng::SdlPlatformOptions window;
    // A screenshot run steps a fixed 1/60 s per frame, so the same command gives the same picture.
    // So do recordings and replays, so the replay's frames are the recording's.
    window.fixedTimestep = !opt.screenshot.empty() || !opt.record.empty() || !opt.replay.empty();
    window.forceGles = opt.gles;
    if (opt.windowWidth > 0) {
      window.width = opt.windowWidth;
      window.height = opt.windowHeight;
    }
    run.platform = std::make_unique<eng::SdlPlatform>(window);
  }
  if (!run.platform->Init()) {
    if (!opt.headless)
      std::fprintf(stderr, "glyphward: no window could be opened; use --headless, or SDL_VIDEODRIVER=offscreen\n");
    return 1;
  }
  return std::nullopt;
}

// Sounds and pictures are made once per build and kept beside the program (or in --cache-dir);
// a start without the cache makes them all again, as the first one did.
void OpenAssetCache(const Options& opt) {
  if (opt.cacheDir == "-") return;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string dir = !opt.cacheDir.empty() ? opt.cacheDir : ec ? "" : (exe.parent_path() / "asset-cache").string();
  if (!dir.empty()) eng::AssetCache::Open(dir);
}

Exit StartStrokeRecorder(const Options& opt) {
  if (opt.strokes.empty()) return std::nullopt;
  std::string error;
  if (game::StrokeRecorder::Start(opt.strokes, error)) return std::nullopt;
  std::fprintf(stderr, "glyphward: cannot write the strokes to %s: %s\n", opt.strokes.c_str(), error.c_str());
  return 2;
}

void StartGame(Run& run) {
  eng::Startup::RunAll();
  const Options& opt = run.opt;
  // A level picked on the command line (screenshots of a late wave, trying a boss) is played in
  // memory only: the save keeps the player's own progress.
  if (opt.level > 0) game::SceneCache::Instance().SetPlayLevelIndex(static_cast<int32_t>(opt.level - 1));
  // Scripts compare what each save moment wrote with what the next start loads (kill tests). Set
  // before the first scene loads: loading can itself save (an upgrade that finished while the game
  // was closed pays its experience at once).
  if (!opt.autoplay.empty() || !opt.replay.empty()) game::Database::Instance().onBeforeWrite = game::PrintSavedProgress;
  eng::Runtime::Get().LoadSceneNow(run.buildIndex);
  if (opt.autoplay.empty()) return;
  game::AutoplayOptions play;
  play.profile = *game::BotProfile::Named(opt.autoplay);
  play.seed = static_cast<uint64_t>(opt.seed);
  play.levelsToPlay = static_cast<int32_t>(opt.levels);
  play.buysUpgrades = !opt.noUpgrades;
  play.playsBaseWorld = opt.baseWorld;
  play.baseWorldLevel = opt.baseLevel > 0 ? static_cast<int32_t>(opt.baseLevel - 1) : -1;
  run.bot = std::make_unique<game::AutoplayBot>(play);
  run.bot->onLevelResult = game::PrintLevelResult;
  run.bot->onBaseWorldMilestone = game::PrintBaseWorldMilestone;
  if (opt.botTrace)
    run.bot->BaseWorld().onErrand = [](game::BaseWorldPlayer::Errand errand, const eng::Vec3& where) {
      game::PrintBaseWorldErrand(game::BaseWorldPlayer::Name(errand), where, eng::Time::unscaledTime);
    };
  if (opt.island) {
    run.bot->VisitBaseWorld(content::island::TourGoals());
    run.bot->onBaseWorldVisit = game::PrintBaseWorldVisit;
  }
}

// One frame's input: the replay's, the bot's, or the window's (recorded when asked). False when
// the replay has run out.
bool FeedInput(Run& run, long frame) {
  const Options& opt = run.opt;
  if (!opt.replay.empty()) {
    if (static_cast<uint64_t>(frame) >= run.replay.frames) return false;
    eng::Input::DropQueued();  // the window's own input does not belong to the replay
    run.replay.Queue(static_cast<uint64_t>(frame));
    run.replay.SetClock(static_cast<uint64_t>(frame), kFrameSeconds);
  } else if (run.bot) {
    if (run.bot->Finished()) eng::Application::Quit();
    run.bot->Tick();
    if (run.botClockStart != 0)
      eng::WallClock::fixedUtcTicks =
          run.botClockStart + static_cast<int64_t>(static_cast<double>(frame) * kFrameSeconds * eng::TimeSpan::TicksPerSecond);
  }
  if (!opt.record.empty()) {
    run.recording.Capture(static_cast<uint64_t>(frame));
    run.recording.SetClock(static_cast<uint64_t>(frame), kFrameSeconds);
  }
  return true;
}

void RunLoop(Run& run) {
  eng::Runtime& runtime = eng::Runtime::Get();
  long frame = 0;
  bool soundOpen = false, gameShown = false;
  for (; runtime.running() && (run.opt.frames < 0 || frame < run.opt.frames); ++frame) {
    // Windowed runs play sound (SDL's dummy driver when there is no device); headless runs keep
    // the mixer's state and output nothing. Finding the device can take a tenth of a second, so it
    // opens once the first scene after the boot screen is up (or after a second on the boot
    // screen); what already plays carries on through the switch.
    if (!soundOpen && !run.opt.headless && (gameShown || frame >= 60)) {
      eng::AudioMixer::Get().OpenDeviceOutput();
      soundOpen = true;
    }
    run.platform->PumpEvents();
    if (!FeedInput(run, frame)) break;
    runtime.Frame(run.platform->WaitForNextFrame());
    run.platform->Present();
    gameShown = gameShown || eng::SceneManager::GetActiveScene().buildIndex != 0;
  }
  run.frames = frame;
}

// A screenshot that was asked for and not written is a failure, so scripts notice.
bool SaveScreenshot(Run& run) {
  const Options& opt = run.opt;
  if (opt.screenshot.empty() || run.platform->SaveScreenshot(opt.screenshot)) return true;
  eng::Log::Error(opt.headless ? "Screenshots need a window (drop --headless); none written to " + opt.screenshot
                               : "No screenshot written to " + opt.screenshot);
  return false;
}

void Teardown(Run& run) {
  eng::Runtime& runtime = eng::Runtime::Get();
  if (runtime.running()) {
    // Leave the way a closed window does: quit notifications, then teardown.
    eng::Application::Quit();
    runtime.Frame(0.0);
  }
  eng::AudioMixer::Get().UseNullOutput();  // closes the sound device
  if (game::StrokeRecorder* strokes = game::StrokeRecorder::Active()) {
    std::fprintf(stderr, "glyphward: %d strokes written to %s\n", strokes->recorded(), run.opt.strokes.c_str());
    game::StrokeRecorder::Stop();
  }
  run.platform->Shutdown();
}

bool WriteRecording(Run& run) {
  const Options& opt = run.opt;
  if (opt.record.empty()) return true;
  run.recording.Finish(static_cast<uint64_t>(run.frames));
  std::ofstream out(opt.record, std::ios::binary | std::ios::trunc);
  out << run.recording.Text();
  if (out) return true;
  std::fprintf(stderr, "glyphward: cannot write the replay %s\n", opt.record.c_str());
  return false;
}

void RemoveScratch(const Run& run) {
  if (run.scratchDir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(run.scratchDir, ec);
}

}  // namespace

// The run in phases, in this order: the one-shot tools; options; (--progress); replay and
// recording set-up, files, clocks and seed; scene; platform; asset cache; stroke recorder; game
// and bot; the loop (which opens the sound device once the game shows); the screenshot;
// teardown (which closes the stroke recording); the recording; the result line; clean-up.
int main(int argc, char** argv) {
  if (int code = app::RunDataCheckIfAsked(argc, argv); code >= 0) return code;
  if (int code = app::RunSoundExportIfAsked(argc, argv); code >= 0) return code;
  if (int code = app::RunGlyphReportIfAsked(argc, argv); code >= 0) return code;
  Run run;
  if (int code = Parse(argc, argv, run.opt)) return code == 1 ? 0 : code;
  if (run.opt.progress) return *PrintProgress(run.opt);
  if (Exit e = LoadReplay(run)) return *e;
  if (Exit e = PrepareFilesClocksAndSeed(run)) return *e;
  if (Exit e = ChooseScene(run)) return *e;
  if (Exit e = OpenPlatform(run)) return *e;
  OpenAssetCache(run.opt);
  if (Exit e = StartStrokeRecorder(run.opt)) return *e;
  StartGame(run);
  RunLoop(run);
  const bool shotWritten = SaveScreenshot(run);
  Teardown(run);
  const bool recordWritten = WriteRecording(run);
  if (!run.opt.record.empty() || !run.opt.replay.empty()) game::PrintRunResult();
  RemoveScratch(run);
  return shotWritten && recordWritten ? 0 : 1;
}

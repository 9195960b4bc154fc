#include "game/autoplay/monkey_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "game/autoplay/monkey.h"
#include "game/core/i_game_panel_controller.h"
#include "game/core/loading_screen.h"
#include "game/core/scene_cache.h"
#include "game/presentation/dialog_panel_controller.h"

namespace game {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kFps = 60;
// Longer than any fade, tutorial pause or panel animation of the game: a state held this long
// while fingers keep touching means the game stopped listening.
constexpr uint64_t kMaxInputOffFrames = 30 * kFps;
constexpr uint64_t kMaxOverlayFrames = 30 * kFps;
constexpr uint64_t kMaxDialogFrames = 180 * kFps;
constexpr int kRestFrames = 10 * kFps;
constexpr int kDialogTaps = 60;

// How long a state has held, from the frame it began.
struct Watch {
  uint64_t since = 0;
  bool on = false;
  bool reported = false;
  // True once when the state has held longer than `limit`.
  bool Update(bool state, uint64_t frame, uint64_t limit) {
    if (!state) {
      on = reported = false;
      return false;
    }
    if (!on) {
      on = true;
      since = frame;
    }
    if (reported || frame - since < limit) return false;
    reported = true;
    return true;
  }
};

bool InputOff() {
  eng::EventSystem* events = eng::EventSystem::current();
  return events && !events->isActiveAndEnabled();
}

bool OverlayUp() {
  LoadingScreen* loading = LoadingScreen::Instance();
  return loading && loading->Container && loading->Container->activeInHierarchy();
}

class Run {
 public:
  explicit Run(const MonkeyOptions& options) : options_(options), monkey_(options.seed), order_(options.seed ^ 0x9e3779b97f4a7c15ull) {}

  MonkeyReport Go() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> scenes;
    auto listed = [](const std::vector<std::string>& names, const std::string& name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const auto& entry : eng::SceneManager::entries())
      if ((options_.scenes.empty() || listed(options_.scenes, entry.name)) && !listed(options_.skipScenes, entry.name))
        scenes.push_back(entry.buildIndex);
    if (!scenes.empty()) {
      const int64_t perScene = options_.touchesPerScene > 0
                                   ? options_.touchesPerScene
                                   : std::max<int64_t>(1, options_.touches / (2 * static_cast<int64_t>(scenes.size())));
      // Every scene in a seeded order, then again in another, until the touches are spent.
      std::vector<int> round;
      while (monkey_.Touches() < options_.touches && !Stop()) {
        if (round.empty()) {
          round = scenes;
          for (size_t i = round.size(); i > 1; --i) std::swap(round[i - 1], round[static_cast<size_t>(order_.Range(0, static_cast<int>(i)))]);
        }
        const int index = round.back();
        round.pop_back();
        eng::Input::Reset();
        eng::Runtime::Get().LoadSceneNow(index);
        ++report_.forcedSceneChanges;
        Frames(std::min(options_.touches, monkey_.Touches() + perScene));
        if (Stop()) break;
        monkey_.Lift();
        Settle();
      }
    }
    monkey_.Lift();
    report_.touches = monkey_.Touches();
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report_;
  }

 private:
  bool Stop() const { return !eng::Runtime::Get().running() || (options_.stopAtFirstFailure && !report_.failures.empty()); }

  void Fail(uint64_t frame, std::string what) {
    report_.failures.push_back(MonkeyFailure{options_.seed, frame, eng::SceneManager::GetActiveScene().name, std::move(what)});
  }

  // One frame, with the watchdogs and the record of scenes entered.
  void Frame() {
    eng::Runtime::Get().Frame(kDt);
    const uint64_t frame = ++report_.frames;
    if (options_.afterFrame) options_.afterFrame(frame);
    const eng::Scene& scene = eng::SceneManager::GetActiveScene();
    if (scene.handle != sceneHandle_) {
      if (sceneHandle_ != 0 && !forcing_) ++report_.sceneChangesInPlay;
      forcing_ = false;
      sceneHandle_ = scene.handle;
      if (std::find(report_.scenesVisited.begin(), report_.scenesVisited.end(), scene.name) == report_.scenesVisited.end())
        report_.scenesVisited.push_back(scene.name);
    }
    if (inputOff_.Update(InputOff(), frame, kMaxInputOffFrames))
      Fail(inputOff_.since, "the UI event system stayed off for 30 s (input switched off for good)");
    if (overlay_.Update(OverlayUp(), frame, kMaxOverlayFrames))
      Fail(overlay_.since, "the loading overlay stayed up for 30 s");
    if (dialog_.Update(DialogPanelController::IsShowing(), frame, kMaxDialogFrames))
      Fail(dialog_.since, "a dialog stayed on for 180 s of tapping");
    if (!eng::Runtime::Get().running()) {
      if (!options_.restart) {
        Fail(frame, "a touch quit the game");
        return;
      }
      ++report_.restarts;
      monkey_.Lift();
      eng::Input::Reset();
      options_.restart();
      inputOff_ = overlay_ = dialog_ = Watch{};
      sceneHandle_ = 0;
      eng::Runtime::Get().LoadSceneNow(eng::SceneManager::entries().front().buildIndex);
    }
  }

  void Frames(int64_t untilTouches) {
    forcing_ = true;
    while (monkey_.Touches() < untilTouches && !Stop()) {
      monkey_.Tick();
      Frame();
    }
    // Let the last gesture finish, so it is not cut by the rest.
    while (monkey_.FingerDown() && !Stop()) {
      monkey_.Tick();
      Frame();
    }
  }

  // A panel registered as open that is not showing (one waiting out its display delay is fine
  // for a moment, never for long).
  static bool GhostPanel() {
    for (IGamePanelController* panel : SceneCache::Instance().ActivePanels())
      if (!panel->IsOpen()) return true;
    return false;
  }
  static bool Settled() { return !InputOff() && !OverlayUp() && !GhostPanel() && !DialogPanelController::IsShowing(); }

  // The hand rests; whatever the touches started (fades, panels, scene loads) must settle, and a
  // dialog must end after a few taps. The game keeps playing meanwhile (the hero may die while
  // the hand rests), so a state still in progress is waited out a little before it counts.
  void Settle() {
    const uint64_t restFrom = report_.frames + 1;
    for (int i = 0; i < kRestFrames && !Stop(); ++i) Frame();
    const eng::Vec2 centre(eng::Screen::width * 0.5f, eng::Screen::height * 0.5f);
    int taps = 0;
    for (int waited = 0; waited < kRestFrames && !Settled() && !Stop(); ++waited) {
      if (DialogPanelController::IsShowing() && taps < kDialogTaps && waited % 16 == 0) {
        eng::Input::QueueTouch(0, eng::TouchPhase::Began, centre);
        Frame();
        eng::Input::QueueTouch(0, eng::TouchPhase::Ended, centre);
        ++taps;
      }
      Frame();
    }
    if (Stop()) return;
    if (DialogPanelController::IsShowing()) Fail(restFrom, "a dialog did not end after " + std::to_string(taps) + " taps");
    if (InputOff()) Fail(restFrom, "input stayed off after 20 s of rest");
    if (OverlayUp()) Fail(restFrom, "the loading overlay stayed up after 20 s of rest");
    for (IGamePanelController* panel : SceneCache::Instance().ActivePanels())
      if (!panel->IsOpen()) Fail(restFrom, std::string("a panel counts as open but is not showing: ") + typeid(*panel).name());
  }

  const MonkeyOptions& options_;
  Monkey monkey_;
  eng::Rng order_;
  MonkeyReport report_;
  uint32_t sceneHandle_ = 0;
  bool forcing_ = false;
  Watch inputOff_, overlay_, dialog_;
};

}  // namespace

std::string MonkeyFailure::Describe() const {
  char head[96];
  std::snprintf(head, sizeof head, "seed %llu, frame %llu, ", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(frame));
  return head + ("scene " + scene + ": " + what);
}

std::string MonkeyReport::Summary() const {
  char line[200];
  std::snprintf(line, sizeof line, "%lld touches, %llu frames (%.0f frames/s, %.1f s), %d forced scene changes, %d in play, %d restarts, %zu scenes: ",
                static_cast<long long>(touches), static_cast<unsigned long long>(frames), FramesPerSecond(), wallSeconds,
                forcedSceneChanges, sceneChangesInPlay, restarts, scenesVisited.size());
  std::string text = line;
  for (size_t i = 0; i < scenesVisited.size(); ++i) text += (i ? ", " : "") + scenesVisited[i];
  for (const MonkeyFailure& f : failures) text += "\n  FAIL " + f.Describe();
  return text;
}

MonkeyReport RunMonkey(const MonkeyOptions& options) { return Run(options).Go(); }

}  // namespace game

// A monkey run: random touches across every registered scene, in a seeded order, with watchdogs
// for the states in which the game stops listening. Scenes change as the touches lead (buttons
// that load scenes) and, every `touchesPerScene` touches, by force. Before each forced change the
// hand rests and the run checks that the game settled:
//   - the game still runs (no touch quit it);
//   - the UI event system is on (the global input switch was not left off);
//   - the loading overlay is gone;
//   - a showing dialog ends after a few taps;
//   - every panel that counts as open is showing (none left registered after it closed).
// Watchdogs also fail a run at once when input stays off, the overlay stays up or a dialog stays
// on for longer than anyone would wait, with the frame where that state began.
//
//   MonkeyOptions options; options.seed = 7; options.touches = 100000;
//   MonkeyReport report = RunMonkey(options);   // outside a frame; loads scenes itself
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct MonkeyOptions {
  uint64_t seed = 1;
  int64_t touches = 10000;
  // Touches in one scene before the run moves on by force; 0 spreads the run so every scene is
  // visited about twice.
  int64_t touchesPerScene = 0;
  // The scenes to visit, by name (every registered one when empty), and scenes to leave out.
  std::vector<std::string> scenes;
  std::vector<std::string> skipScenes;
  // The game quits on purpose after a confirmed progress reset: the run then calls this to start
  // it again as a new process would (a world reset, fresh singletons), and goes on. Without it a
  // quit is a failure.
  std::function<void()> restart;
  // Called after every frame with the run's frame number (tests plant faults with it).
  std::function<void(uint64_t frame)> afterFrame;
  // Stop at the first failure (the default) or collect them all.
  bool stopAtFirstFailure = true;
};

struct MonkeyFailure {
  uint64_t seed = 0;
  uint64_t frame = 0;  // frame of the run at which the state began
  std::string scene;
  std::string what;
  std::string Describe() const;
};

struct MonkeyReport {
  int64_t touches = 0;
  uint64_t frames = 0;
  int forcedSceneChanges = 0;
  int restarts = 0;
  int sceneChangesInPlay = 0;  // made by the game itself: buttons the touches hit, the boot flow
  std::vector<std::string> scenesVisited;  // in order of first visit
  std::vector<MonkeyFailure> failures;
  double wallSeconds = 0.0;
  double FramesPerSecond() const { return wallSeconds > 0.0 ? static_cast<double>(frames) / wallSeconds : 0.0; }
  std::string Summary() const;
};

MonkeyReport RunMonkey(const MonkeyOptions& options);

}  // namespace game

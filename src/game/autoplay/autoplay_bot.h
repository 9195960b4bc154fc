// AutoplayBot: plays the game the way a person at the screen does, for balance runs, soak tests
// and demos. It sees only what the player sees (the public state of the scenes: panels, buttons,
// the shields on screen) and acts only through the touch input a finger makes, one sample a
// frame, so every press and every stroke goes through the same event system, glyph reader and
// recognizer as a real one.
//
// Its policy, stated once:
//   - a dialog or an intro slide is tapped away; a consent panel is accepted;
//   - before a wave it takes one of the offered skill cards at random;
//   - in a level it aims at the nearest unit to the hero (the biggest threat), waits a reaction
//     time, then draws that unit's glyph with the profile's noise; now and then a stroke is
//     hurried (more noise) or is another glyph of the level altogether;
//   - a won level goes on to the next one and a lost one is retried, except when the screen's
//     dot says an upgrade is waiting in the menu (or the menu is all it offers): then the menu;
//   - once the menu shows the island button and goals were given, it goes to the island first,
//     walks the avatar to each goal with the joystick, and comes back by the menu button;
//   - asked to play the base world, it goes to the island once the menu offers it (or plays it
//     where it starts) and plays it there (BaseWorldPlayer: harvest, boxes, orders, upgrades,
//     chests, packs) until the player level asked for is reached;
//   - in the menu it buys, when the screens are open to it, the cheapest tech entry it can afford
//     until none is left (scrolling the tree to entries out of view), then every glyph upgrade
//     its cards and coins allow, then presses Play.
// Seeded and deterministic: the same seed, profile and game state give the same touches.
//
//   AutoplayBot bot({BotProfile::Skilled(), /*seed*/ 7});
//   while (...) { bot.Tick(); runtime.Frame(dt); }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "game/autoplay/base_world_player.h"
#include "game/autoplay/base_world_progress.h"
#include "game/autoplay/base_world_tour.h"
#include "game/autoplay/bot_profile.h"
#include "game/core/player_choices.h"
#include "game/glyphs/human_strokes.h"

namespace eng {
class Button;
class Component;
class GameObject;
}  // namespace eng

namespace game {

class GlyphReader;
class LevelController;
class NavBar;

struct AutoplayOptions {
  BotProfile profile = BotProfile::Novice();
  uint64_t seed = 1;
  // False: the bot still presses buttons and cards but never draws a glyph (it must lose).
  bool draws = true;
  // False: the bot never opens the menu's upgrade screens.
  bool buysUpgrades = true;
  // Stop after this many played levels (won or lost); negative plays on for ever.
  int32_t levelsToPlay = -1;
  // Play the base world once the menu offers it (or where the run starts in it).
  bool playsBaseWorld = false;
  // With playsBaseWorld: done once the player's base-world level reaches this (shown as level
  // + 1 in the game); negative plays on for ever.
  int32_t baseWorldLevel = -1;
  // With playsBaseWorld: when the island leaves the player only waiting for an upgrade, it goes
  // back to the menu and plays this many combat levels before it returns (0: it stays).
  int32_t combatBreakLevels = 2;
};

// One stroke the bot drew and what the reader made of it: the figures the profiles are
// calibrated on (how often a stroke is accepted, how well it scores, how often it is perfect).
struct BotStroke {
  enum class Read : uint8_t { Own, Other, Nothing, TargetGone };
  std::string glyph;  // what the finger meant to draw
  Read read = Read::Nothing;
  float score = 0.0f;            // the reader's score, for Own and Other
  float minConfidence = 0.0f;    // the glyph's acceptance and perfect scores, unbuffed
  float maxConfidence = 0.0f;
  bool swipe = false;            // graded on the swipe scale, not the shape scale
  bool mixUp = false;            // deliberately another glyph than the target's
  bool sloppy = false;           // a hurried stroke
};

// One played level, complete once the player has left it (its rewards paid).
struct BotLevelResult {
  int32_t level = 0;
  bool won = false;
  double seconds = 0.0;      // from the level's start to its outcome, game time
  int64_t coinsEarned = 0;   // during the level and on its end screen
  int64_t coinsSpent = 0;    // since the previous level ended (upgrades bought before this one)
  int32_t strokes = 0;
  int32_t wrongStrokes = 0;
  int64_t walletAfter = 0;
  int32_t currentLevelAfter = 0;  // the furthest unlocked level once it was left
  std::vector<BotStroke> strokeLog;
};

class AutoplayBot {
 public:
  explicit AutoplayBot(AutoplayOptions options);
  ~AutoplayBot();
  AutoplayBot(const AutoplayBot&) = delete;
  AutoplayBot& operator=(const AutoplayBot&) = delete;

  // Looks at the game and queues this frame's touch, if any. Call once before every frame.
  void Tick();
  // The levels asked for have been played (and the island visit, when one was asked for, is over).
  bool Finished() const;
  // Once the menu offers the island: go there, walk to each of these points (world x, z) in turn,
  // and come back to the menu. Without goals the bot never visits the island.
  void VisitBaseWorld(std::vector<eng::Vec3> goals) { baseWorldGoals_ = std::move(goals); }
  // The island visit: its goals, whether each was reached, and whether the bot is back in the menu.
  const std::vector<BaseWorldTour::Goal>& BaseWorldGoals() const { return tour_.Goals(); }
  bool BaseWorldVisited() const { return baseWorldDone_; }
  const std::vector<BotLevelResult>& Results() const { return results_; }
  const AutoplayOptions& options() const { return options_; }

  // Raised once per level, when it has been left.
  std::function<void(const BotLevelResult&)> onLevelResult;
  // Raised once the island walk is over, as the bot heads home.
  std::function<void(const std::vector<BaseWorldTour::Goal>&)> onBaseWorldVisit;
  // Raised at each player level and building level reached while playing the base world.
  std::function<void(const BaseWorldProgress::Milestone&)> onBaseWorldMilestone;
  // The base-world play: its milestones, and its errands.
  const BaseWorldProgress& BaseWorldMilestones() const { return progress_; }
  const BaseWorldPlayer& BaseWorld() const { return basePlayer_; }
  BaseWorldPlayer& BaseWorld() { return basePlayer_; }
  // Simulated seconds spent in the base world so far.
  double BaseWorldSeconds() const { return baseSeconds_; }

 private:
  double Now() const;
  void PlayGesture();
  void Tap(eng::Vec2 screenPoint);
  // Taps the button when it is shown, pressable and the top-most thing under its centre.
  bool Press(eng::Button* button);
  // Drags the scroll view holding `target` so that it comes into view; false when it cannot.
  bool ScrollToward(const eng::Button& target);
  bool Decide();
  // The most important panel that offers presses decides (see PlayerChoices); false when none does.
  bool DecideOnPanels();
  static const PlayerChoices* DecidingPanel();
  bool DecideInLevel(LevelController& level);
  bool DecideInMenu(NavBar& nav);
  bool DecideInBaseWorld();
  bool DrawAtNearestUnit();
  void TrackLevel();
  void FinishLevel();
  void Outcome(bool won);
  void WaitFor(double seconds) { waitUntil_ = Now() + seconds; }
  double Reaction();
  void CountCoins();
  void ListenToReader();
  void StrokeRead(BotStroke::Read read, float score);

  AutoplayOptions options_;
  eng::Rng rng_;
  HumanHand hand_;  // draws the shapes people draw their own way (pigtail, check) as people do
  std::vector<eng::Vec2> gesture_;  // the finger's samples still to come, one a frame
  std::vector<PlayerChoice> choices_;         // the deciding panel's presses, reused
  std::vector<const PlayerChoice*> takes_;    // those of them a finger can take now
  size_t gestureNext_ = 0;
  double waitUntil_ = 0.0;
  double nextLook_ = 0.0;

  // The level being played.
  eng::Ref<LevelController> level_;
  bool inLevel_ = false;
  bool outcomeKnown_ = false;
  double levelStart_ = 0.0;
  BotLevelResult current_;
  int64_t lastWallet_ = 0;
  int64_t earned_ = 0, spent_ = 0;
  // A target seen without a pending reaction: when the finger may go down.
  double aimReadyAt_ = -1.0;
  // The reader being listened to, and the drawn stroke it has not answered yet.
  eng::Ref<GlyphReader> reader_;
  BotStroke pending_;
  bool strokePending_ = false;

  // The menu visit in progress, and which of its shops the bot is done with.
  eng::Ref<NavBar> menu_;
  bool techDone_ = false, cardsDone_ = false;
  int menuMisses_ = 0;
  int techScrolls_ = 0;

  std::vector<BotLevelResult> results_;

  // The island visit.
  std::vector<eng::Vec3> baseWorldGoals_;
  BaseWorldTour tour_;
  bool inBaseWorld_ = false;
  bool baseWorldDone_ = false;
  // Playing the base world.
  BaseWorldPlayer basePlayer_;
  BaseWorldProgress progress_;
  double baseSeconds_ = 0.0;
  double lastTick_ = -1.0;
  void PlayBaseWorld();
  bool BaseWorldGoalReached() const;
  // Back to the menu from a level's end: the combat break is over and the island waits.
  bool LeavingCombat() const;
  bool OnlyWaitingOnTheIsland(double now) const;
  int32_t combatLevelsLeft_ = 0;
  double baseEnteredAt_ = 0.0;
};

}  // namespace game

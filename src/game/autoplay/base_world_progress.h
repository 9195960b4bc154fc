// BaseWorldProgress: the milestones of a base-world run, as a player would tell them: each player
// level and each building level reached, with when. It looks at the game's levels a few times a
// second (what is already reached when it first looks counts as the start, not as a milestone).
//
//   BaseWorldProgress progress;
//   progress.onMilestone = [](const BaseWorldProgress::Milestone& m) { ... };
//   each frame: progress.Watch(eng::Time::unscaledTime, secondsInTheBaseWorld);
//
// SavedProgress() is the progress a save holds (player level and experience, coins, combat level,
// every building's level, every item carried) as one line of words, read from the save store:
// what a run prints at each save moment and what --progress prints for the save on disk, so a
// script can compare the two after a kill.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace game {

class BuildingController;

class BaseWorldProgress {
 public:
  struct Milestone {
    bool building = false;  // false: a player level
    std::string id;         // the building's kind (its BUILDING_UPGRADE id)
    int level = 0;
    double seconds = 0.0;      // since the run began, simulated
    double baseSeconds = 0.0;  // of it, in the base world
  };

  void Watch(double now, double baseSeconds);
  const std::vector<Milestone>& Milestones() const { return milestones_; }
  // The player's level as last seen (-1 before the first look).
  int PlayerLevel() const { return playerLevel_; }
  std::function<void(const Milestone&)> onMilestone;

 private:
  struct Seen {
    eng::Ref<BuildingController> building;
    int level = 0;
  };
  void Reach(bool building, const std::string& id, int level, double now, double baseSeconds);

  double nextLook_ = 0.0;
  int playerLevel_ = -1;
  std::vector<Seen> buildings_;
  std::vector<Milestone> milestones_;
};

// "player <level as shown> xp <xp> wallet <coins> current <combat level> buildings <uid>:<level>,...
// items <id>:<count>,..." ("-" for an empty list), from the save store as it stands.
std::string SavedProgress();

}  // namespace game

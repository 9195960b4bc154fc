// BaseWorldTour: a walk round the base world to a list of points in turn, each reached or given
// up after kGiveUpSeconds, with a breath between them as a person lifts the thumb and looks. The
// bot's sightseeing visit (`--island`); the base-world player proper is BaseWorldPlayer.
//
//   BaseWorldTour tour({{0, 0, -6}, {-20, 0, 4}});
//   while (!tour.Tick(now)) runtime.Frame(dt);
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/autoplay/base_world_walker.h"

namespace game {

class BaseWorldTour {
 public:
  struct Goal {
    eng::Vec3 position;
    bool reached = false;
    double seconds = 0.0;  // from setting out to arriving (or giving up)
  };

  static constexpr float kArriveRadius = 1.6f;
  static constexpr double kGiveUpSeconds = 45.0;

  BaseWorldTour() = default;
  explicit BaseWorldTour(const std::vector<eng::Vec3>& goals);

  // Queues this frame's touch; true once every goal is done and the thumb is up.
  bool Tick(double now);
  bool Done() const { return next_ >= goals_.size() && !walker_.FingerDown(); }
  const std::vector<Goal>& Goals() const { return goals_; }

 private:
  std::vector<Goal> goals_;
  size_t next_ = 0;
  BaseWorldWalker walker_;
  double pauseUntil_ = 0.0;
};

}  // namespace game

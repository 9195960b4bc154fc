// BaseWorldWalker: the bot's feet in the base world. It walks the avatar to a list of goals the
// way a thumb does: down on the open ground above the joystick's rest, then dragged towards the
// goal as the screen shows it (screen right is world +x, screen up is world +z) and held there,
// steering as the avatar goes, lifted at the goal. When the avatar stops getting closer (a tree or
// a rock in the way) it side-steps for a moment, one side and then the other.
//
//   BaseWorldWalker walker({{0, 0, -6}, {-20, 0, 4}});
//   while (!walker.Tick(now)) runtime.Frame(dt);
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game {

class BaseWorldWalker {
 public:
  struct Goal {
    eng::Vec3 position;
    bool reached = false;
    double seconds = 0.0;  // from setting out to arriving (or giving up)
  };

  static constexpr float kArriveRadius = 1.6f;
  static constexpr double kGiveUpSeconds = 45.0;

  BaseWorldWalker() = default;
  explicit BaseWorldWalker(std::vector<eng::Vec3> goals);

  // Looks at the avatar and queues this frame's touch. True once every goal is done and the
  // finger is up.
  bool Tick(double now);
  bool Done() const { return next_ >= goals_.size() && !fingerDown_; }
  const std::vector<Goal>& Goals() const { return goals_; }

 private:
  void Press(eng::Vec2 at);
  void Move(eng::Vec2 at);
  void Lift();

  std::vector<Goal> goals_;
  size_t next_ = 0;
  bool fingerDown_ = false;
  eng::Vec2 anchor_{0.0f};
  eng::Vec2 finger_{0.0f};
  double setOut_ = -1.0;
  double pauseUntil_ = 0.0;
  double pressedAt_ = 0.0;
  // Progress watch: the best distance so far and when it last improved.
  float best_ = 0.0f;
  double bestAt_ = 0.0;
  double detourUntil_ = 0.0;
  float detourSide_ = 1.0f;
};

}  // namespace game

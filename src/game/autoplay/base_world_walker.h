// BaseWorldWalker: the bot's thumb on the base world's floating joystick. It walks the avatar to
// one point at a time the way a thumb does: down on open ground (clear of the HUD and the panels
// that float over the world), dragged towards the point as the screen shows it (screen right is
// world +x, screen up is world +z) and held there, steering as the avatar goes, lifted once the
// avatar is within the arrival radius. When the avatar stops getting closer (a tree, a rock or a
// wall in the way) it side-steps, one side and then the other, wider each time; after the
// patience given it reports the point as out of reach.
//
//   walker.WalkTo(box->transform()->position(), 0.8f, 20.0, now);
//   switch (walker.Tick(now)) { case BaseWorldWalker::Status::Arrived: ... }
#pragma once

#include "engine/core/math.h"

namespace game {

class BaseWorldWalker {
 public:
  enum class Status : uint8_t {
    Idle,     // no point to walk to
    Waiting,  // the avatar cannot be steered now (a dialog, a presentation, dead, respawning)
    Walking,
    Arrived,  // within the radius; the thumb is up (until the next WalkTo or Stop)
    OutOfReach,
  };

  // Sets out for `target` (only its x and z count); a new point keeps the thumb where it is.
  void WalkTo(const eng::Vec3& target, float arriveRadius, double patienceSeconds, double now);
  // Lifts the thumb and forgets the point.
  void Stop();
  // Looks at the avatar and queues this frame's touch.
  Status Tick(double now);

  // Degrees the thumb drags off the straight way (a person's thumb is never exact).
  void SetWaver(float degrees) { waver_ = degrees; }
  bool HasTarget() const { return hasTarget_; }
  const eng::Vec3& Target() const { return target_; }
  bool FingerDown() const { return fingerDown_; }
  double SetOutAt() const { return setOut_; }

  // How far the thumb drags from its touch-down point, as a share of the screen's width.
  static constexpr float kDragShare = 0.3f;

 private:
  void Press(eng::Vec2 at);
  void Move(eng::Vec2 at);
  void Lift();
  bool FindOpenGround(eng::Vec2& out) const;

  eng::Vec3 target_{0.0f};
  float radius_ = 1.0f;
  double patience_ = 30.0;
  bool hasTarget_ = false;
  bool arrived_ = false;
  bool fingerDown_ = false;
  eng::Vec2 anchor_{0.0f};
  eng::Vec2 finger_{0.0f};
  double setOut_ = 0.0;
  double lastTick_ = 0.0;
  double pauseUntil_ = 0.0;
  double pressedAt_ = 0.0;
  float waver_ = 0.0f;
  // Progress watch: the best distance so far and when it last improved.
  float best_ = 0.0f;
  double bestAt_ = 0.0;
  double detourUntil_ = 0.0;
  float detourSide_ = 1.0f;
  int detours_ = 0;
};

}  // namespace game

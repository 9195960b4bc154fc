#include "game/autoplay/base_world_walker.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "game/presentation/utils.h"
#include "engine/render/camera.h"
#include "game/world/camera_controller.h"
#include "game/world/player_controller.h"

namespace game {

namespace {

// How far the thumb drags from its touch-down point, in pixels: well past the drag threshold.
constexpr float kDragPixels = 170.0f;
constexpr double kStallSeconds = 0.7;
constexpr double kDetourSeconds = 0.9;
constexpr float kDetourDegrees = 75.0f;
constexpr double kDragPatience = 0.3;

eng::Vec2 Rotate(eng::Vec2 v, float degrees) {
  const float a = degrees * eng::kDeg2Rad;
  return eng::Vec2(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}

}  // namespace

BaseWorldWalker::BaseWorldWalker(std::vector<eng::Vec3> goals) {
  for (const eng::Vec3& g : goals) goals_.push_back({g});
}

void BaseWorldWalker::Press(eng::Vec2 at) {
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, at);
  fingerDown_ = true;
  anchor_ = finger_ = at;
}

void BaseWorldWalker::Move(eng::Vec2 at) {
  if (at == finger_) return;
  eng::Input::QueueTouch(0, eng::TouchPhase::Moved, at);
  finger_ = at;
}

void BaseWorldWalker::Lift() {
  eng::Input::QueueTouch(0, eng::TouchPhase::Ended, finger_);
  fingerDown_ = false;
}

bool BaseWorldWalker::Tick(double now) {
  if (Done()) return true;
  PlayerController* player = PlayerController::Instance();
  if (!player || player->DisableControl || player->IsDead() || now < pauseUntil_) {
    if (fingerDown_) Lift();
    return false;
  }
  if (next_ >= goals_.size()) {
    if (fingerDown_) Lift();
    return Done();
  }
  Goal& goal = goals_[next_];
  if (setOut_ < 0.0) {
    setOut_ = now;
    best_ = 1e9f;
    bestAt_ = now;
  }
  const eng::Vec3 at = player->transform()->position();
  const eng::Vec2 to(goal.position.x - at.x, goal.position.z - at.z);
  const float distance = glm::length(to);
  const bool arrived = distance < kArriveRadius;
  if (arrived || now - setOut_ > kGiveUpSeconds) {
    goal.reached = arrived;
    goal.seconds = now - setOut_;
    ++next_;
    setOut_ = -1.0;
    if (fingerDown_) Lift();
    pauseUntil_ = now + 0.3;  // a breath between goals, as a person lifts and looks
    return false;
  }

  if (distance < best_ - 0.25f) {
    best_ = distance;
    bestAt_ = now;
  } else if (now - bestAt_ > kStallSeconds && now >= detourUntil_) {
    detourUntil_ = now + kDetourSeconds;
    detourSide_ = -detourSide_;
    bestAt_ = now + kDetourSeconds;
  }
  eng::Vec2 direction = to / distance;
  if (now < detourUntil_) direction = Rotate(direction, kDetourDegrees * detourSide_);

  if (!fingerDown_) {
    // Open ground in the middle of the screen, clear of the corner buttons; not while the
    // arrival fade still covers it (a press on a cover is no press on the ground).
    const eng::Vec2 ground(eng::Screen::width * 0.5f, eng::Screen::height * 0.45f);
    if (Utils::IsOnUI(ground)) return false;
    Press(ground);
    pressedAt_ = now;
    return false;
  }
  // A press the camera never took as a drag (it began on something): lift and try again.
  const CameraController* rig = CameraController::Instance();
  if (now - pressedAt_ > kDragPatience && (!rig || !rig->IsDragging())) {
    Lift();
    pauseUntil_ = now + 0.2;
    return false;
  }
  Move(anchor_ + direction * kDragPixels);
  return false;
}

}  // namespace game

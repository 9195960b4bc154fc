#include "game/autoplay/base_world_walker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/platform/screen.h"
#include "game/presentation/utils.h"
#include "game/world/camera_controller.h"
#include "game/world/player_controller.h"

namespace game {

namespace {

constexpr double kStallSeconds = 0.7;
constexpr double kDetourSeconds = 0.9;
constexpr float kDetourDegrees = 65.0f;
constexpr float kDetourWidening = 20.0f;
constexpr float kDetourMostDegrees = 115.0f;
constexpr double kDragPatience = 0.3;

// Open ground a thumb goes down on, as shares of the screen (y up): the middle first, then round
// it, all clear of the corner buttons and the top bar.
constexpr eng::Vec2 kGround[] = {{0.5f, 0.42f}, {0.5f, 0.3f}, {0.32f, 0.38f}, {0.68f, 0.38f},
                                 {0.5f, 0.56f}, {0.3f, 0.55f}, {0.7f, 0.55f}, {0.5f, 0.2f}};

eng::Vec2 Rotate(eng::Vec2 v, float degrees) {
  const float a = degrees * eng::kDeg2Rad;
  return eng::Vec2(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));
}

}  // namespace

void BaseWorldWalker::WalkTo(const eng::Vec3& target, float arriveRadius, double patienceSeconds, double now) {
  const bool same = hasTarget_ && target.x == target_.x && target.z == target_.z;
  target_ = target;
  radius_ = arriveRadius;
  patience_ = patienceSeconds;
  if (same) return;
  hasTarget_ = true;
  arrived_ = false;
  setOut_ = lastTick_ = now;
  best_ = 1e9f;
  bestAt_ = now;
  detourUntil_ = 0.0;
  detours_ = 0;
}

void BaseWorldWalker::Stop() {
  if (fingerDown_) Lift();
  hasTarget_ = false;
  arrived_ = false;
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

bool BaseWorldWalker::FindOpenGround(eng::Vec2& out) const {
  const eng::Vec2 screen(static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height));
  for (const eng::Vec2& share : kGround) {
    const eng::Vec2 at = share * screen;
    if (!Utils::IsOnUI(at)) {
      out = at;
      return true;
    }
  }
  return false;  // covered (the arrival fade): nothing to press on yet
}

BaseWorldWalker::Status BaseWorldWalker::Tick(double now) {
  if (!hasTarget_) {
    if (fingerDown_) Lift();
    return Status::Idle;
  }
  if (arrived_) return Status::Arrived;
  const double sinceLast = std::max(0.0, now - lastTick_);
  lastTick_ = now;
  PlayerController* player = PlayerController::Instance();
  if (!player || player->DisableControl || player->IsDead()) {
    if (fingerDown_) Lift();
    // Time the avatar could not move (a dialog, a presentation, a respawn) is not held against
    // the walk.
    setOut_ += sinceLast;
    bestAt_ = now;
    return Status::Waiting;
  }
  if (now < pauseUntil_) return Status::Walking;
  const eng::Vec3 at = player->transform()->position();
  const eng::Vec2 to(target_.x - at.x, target_.z - at.z);
  const float distance = glm::length(to);
  if (distance < radius_) {
    if (fingerDown_) Lift();
    arrived_ = true;
    return Status::Arrived;
  }
  if (now - setOut_ > patience_) {
    if (fingerDown_) Lift();
    hasTarget_ = false;
    return Status::OutOfReach;
  }

  if (distance < best_ - 0.25f) {
    best_ = distance;
    bestAt_ = now;
  } else if (now - bestAt_ > kStallSeconds && now >= detourUntil_) {
    detourUntil_ = now + kDetourSeconds;
    detourSide_ = -detourSide_;
    bestAt_ = now + kDetourSeconds;
    ++detours_;
  }
  eng::Vec2 direction = to / distance;
  if (now < detourUntil_) {
    const float angle = std::min(kDetourMostDegrees, kDetourDegrees + kDetourWidening * static_cast<float>(detours_ / 2));
    direction = Rotate(direction, angle * detourSide_);
  } else if (waver_ != 0.0f) {
    // A slow drift of the thumb either side of the true way.
    direction = Rotate(direction, waver_ * std::sin(static_cast<float>(now) * 1.3f));
  }

  if (!fingerDown_) {
    eng::Vec2 ground;
    if (!FindOpenGround(ground)) return Status::Walking;
    Press(ground);
    pressedAt_ = now;
    return Status::Walking;
  }
  // A press the camera never took as a drag (it began on something): lift and try again.
  const CameraController* rig = CameraController::Instance();
  if (now - pressedAt_ > kDragPatience && (!rig || !rig->IsDragging())) {
    Lift();
    pauseUntil_ = now + 0.2;
    return Status::Walking;
  }
  Move(anchor_ + direction * (kDragShare * static_cast<float>(eng::Screen::width)));
  return Status::Walking;
}

}  // namespace game

#include "game/autoplay/base_world_tour.h"

namespace game {

BaseWorldTour::BaseWorldTour(const std::vector<eng::Vec3>& goals) {
  for (const eng::Vec3& g : goals) goals_.push_back({g});
}

bool BaseWorldTour::Tick(double now) {
  if (next_ >= goals_.size() || now < pauseUntil_) {
    walker_.Tick(now);  // lifts a thumb still down
    return Done();
  }
  Goal& goal = goals_[next_];
  if (!walker_.HasTarget()) walker_.WalkTo(goal.position, kArriveRadius, kGiveUpSeconds, now);
  const BaseWorldWalker::Status status = walker_.Tick(now);
  if (status != BaseWorldWalker::Status::Arrived && status != BaseWorldWalker::Status::OutOfReach) return false;
  goal.reached = status == BaseWorldWalker::Status::Arrived;
  goal.seconds = now - walker_.SetOutAt();
  walker_.Stop();
  ++next_;
  pauseUntil_ = now + 0.3;  // a breath between goals
  return false;
}

}  // namespace game

// Drawing bodies between steps. Bodies step at the fixed rate (50 Hz) and the screen draws at 30,
// 60, 144 Hz: drawn where the last step left them, a body at constant speed moves by one step's
// distance or none from frame to frame. So each step records a body's pose, and for the render
// the body's transform holds the pose between the last two steps that matches the time already
// run into the next one; afterwards the simulated pose goes back, so game code always reads
// what the simulation did. The drawn pose trails the simulation by at most one step.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

using namespace physics_internal;

void PhysicsWorld::RecordPoses() {
  for (BodySlot* b : bodies_) {
    if (!b->rb) continue;
    b->previousPosition = b->snapPosition ? b->syncedPosition : b->currentPosition;
    b->previousRotation = b->snapRotation ? b->syncedRotation : b->currentRotation;
    b->currentPosition = b->syncedPosition;
    b->currentRotation = b->syncedRotation;
    b->snapPosition = b->snapRotation = false;
    b->movedByGame = false;
  }
}

bool PhysicsWorld::InBetween(const BodySlot* b, float progress, Vec3& position, Quat& rotation) const {
  const Rigidbody* rb = b->rb;
  if (!rb || !b->interpolate || b->dirty || rb->IsMarkedForDestroy()) return false;
  // Still where the last step put it, or moved since: a teleport or a hand-placed transform shows
  // as it is.
  if (b->snapPosition || b->snapRotation) return false;
  const bool still = b->previousPosition == b->currentPosition && b->previousRotation == b->currentRotation;
  if (still) return false;
  const Transform* t = rb->transform();
  if (t->parent()) {
    if (t->position() != b->currentPosition || t->rotation() != b->currentRotation) return false;
  } else if (t->localPosition != b->currentPosition || t->localRotation != b->currentRotation) {
    return false;
  }
  position = b->previousPosition + (b->currentPosition - b->previousPosition) * progress;
  rotation = glm::slerp(b->previousRotation, b->currentRotation, progress);
  return true;
}

bool PhysicsWorld::InterpolatedPose(const Rigidbody* rb, Vec3& position, Quat& rotation) const {
  const BodySlot* b = rb->slot_;
  return b && InBetween(b, Runtime::Get().FixedStepProgress(), position, rotation);
}

Vec3 Physics::DrawnPosition(const Transform* t) {
  for (const Transform* a = t; a; a = a->parent()) {
    const Rigidbody* rb = a->gameObject()->GetComponent<Rigidbody>();
    if (!rb || !rb->isActiveAndEnabled()) continue;
    Vec3 p;
    Quat q;
    if (!PhysicsWorld::Get().InterpolatedPose(rb, p, q)) break;
    // The offset from the body in the body's frame, carried by the drawn pose.
    return p + q * (glm::inverse(a->rotation()) * (t->position() - a->position()));
  }
  return t->position();
}

void PhysicsWorld::BeforeRender() {
  renderPoses_.clear();
  if (bodies_.empty()) return;
  const float progress = Runtime::Get().FixedStepProgress();
  // Every pose is worked out before any transform changes: a body under another body would
  // otherwise compare itself against its parent's drawn pose.
  for (BodySlot* b : bodies_) {
    RenderPose pose;
    if (!InBetween(b, progress, pose.position, pose.rotation)) continue;
    pose.body = b;
    const Transform* t = b->rb->transform();
    pose.savedLocalPosition = t->localPosition;
    pose.savedLocalRotation = t->localRotation;
    renderPoses_.push_back(pose);
  }
  // Root bodies first, so that a body under one is placed against its parent's drawn pose.
  for (int pass = 0; pass < 2; ++pass) {
    for (const RenderPose& pose : renderPoses_) {
      Transform* t = pose.body->rb->transform();
      if ((t->parent() != nullptr) != (pass == 1)) continue;
      if (pass == 0) {
        t->localPosition = pose.position;
        t->localRotation = pose.rotation;
      } else {
        t->SetPosition(pose.position);
        t->SetRotation(pose.rotation);
      }
    }
  }
}

void PhysicsWorld::AfterRender() {
  // Render code changes no bodies, so every one drawn is still there.
  for (const RenderPose& pose : renderPoses_) {
    if (!pose.body->rb) continue;
    Transform* t = pose.body->rb->transform();
    t->localPosition = pose.savedLocalPosition;
    t->localRotation = pose.savedLocalRotation;
  }
  renderPoses_.clear();
}

}  // namespace eng

// Keeping bodies and transforms in step: body settings passed to Bullet, poses read from the
// transforms before a step and written back after it, and the shapes the queries test.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

using namespace physics_internal;

namespace {

// Bullet's damping is the share of velocity lost per second; drag here is per step of `dt`.
float DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  float keep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// ---- body settings ----------------------------------------------------------------------

void PhysicsWorld::ApplyMass(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b || !b->body) return;
  btRigidBody* body = b->body.get();
  if (rb->kinematic_) {
    body->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    float mass = std::max(rb->mass_, 1e-6f);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = body->getCollisionShape();
    if (shape && !(shape->isCompound() && static_cast<btCompoundShape*>(shape)->getNumChildShapes() == 0))
      shape->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
  }
  body->updateInertiaTensor();
}

void PhysicsWorld::ApplyFlags(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b || !b->body) return;
  btRigidBody* body = b->body.get();
  const bool wasKinematic = body->isKinematicObject();
  const bool wasInWorld = b->inWorld;
  // Bullet sorts bodies into its lists when they are added: re-add after a change of kind.
  if (wasInWorld && wasKinematic != rb->kinematic_) RemoveBodyFromWorld(b);
  ApplyMass(rb);
  // Bullet marks a body of mass 0 static; a kinematic one must not be (it would not be swept).
  int flags = body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb->kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  if (rb->kinematic_) {
    body->forceActivationState(DISABLE_DEACTIVATION);
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  } else if (wasKinematic || body->getActivationState() == DISABLE_DEACTIVATION) {
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0.0f);
  }
  if (wasKinematic && !rb->kinematic_) {
    // Bullet gave the kinematic body the speed of its last move; as a dynamic body it starts from
    // rest, or from what the game wrote meanwhile.
    body->setLinearVelocity(ToBt(rb->pendingVelocity_) * body->getLinearFactor());
    body->setAngularVelocity(ToBt(rb->pendingAngularVelocity_) * body->getAngularFactor());
    body->setInterpolationLinearVelocity(body->getLinearVelocity());
    body->setInterpolationAngularVelocity(body->getAngularVelocity());
    body->setInterpolationWorldTransform(body->getWorldTransform());
  }
  if (rb->kinematic_) rb->pendingVelocity_ = rb->pendingAngularVelocity_ = Vec3(0.0f);
  int bodyFlags = body->getFlags();
  if (rb->useGravity_) {
    body->setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(ToBt(gravity_));
  } else {
    body->setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  using RC = RigidbodyConstraints;
  auto free = [&](RC flag) { return HasFlag(rb->constraints_, flag) ? 0.0f : 1.0f; };
  body->setLinearFactor(btVector3(free(RC::FreezePositionX), free(RC::FreezePositionY), free(RC::FreezePositionZ)));
  body->setAngularFactor(btVector3(free(RC::FreezeRotationX), free(RC::FreezeRotationY), free(RC::FreezeRotationZ)));
  // Fast small bodies (tossed produce) sweep a sphere so they do not tunnel through the ground.
  float smallest = 1e9f;
  for (const ColliderSlot* s : b->parts) {
    const WorldShape& l = s->local;
    float r = l.type == ShapeType::Box ? std::min({l.halfExtents.x, l.halfExtents.y, l.halfExtents.z}) : l.radius;
    smallest = std::min(smallest, r);
  }
  if (smallest < 1e8f) {
    body->setCcdMotionThreshold(smallest);
    body->setCcdSweptSphereRadius(smallest * 0.8f);
  }
  const bool changedKind = b->kind == Handle::Kind::Body && (b->dynamic != !rb->kinematic_ || b->detect != rb->detectCollisions_);
  b->dynamic = !rb->kinematic_;
  b->detect = rb->detectCollisions_;
  if (wasInWorld && !b->inWorld) AddBodyToWorld(b);
  else if (changedKind && b->inWorld) world_->refreshBroadphaseProxy(body);
  if (changedKind) {
    for (ColliderSlot* s : b->parts) RefreshFlags(s);
    for (ColliderSlot* s : b->riders) {
      RefreshFlags(s);
      world_->refreshBroadphaseProxy(s->object.get());
    }
  }
}

void PhysicsWorld::ApplyDamping(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b || !b->body) return;
  lastStep_ = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  b->body->setDamping(DampingFor(rb->drag_, lastStep_), DampingFor(rb->angularDrag_, lastStep_));
}

void PhysicsWorld::Teleport(Rigidbody* rb, bool snapPosition, bool snapRotation) {
  BodySlot* b = rb->slot_;
  if (!b) return;
  b->snapPosition = b->snapPosition || snapPosition;
  b->snapRotation = b->snapRotation || snapRotation;
  if (!b->body || b->dirty) return;  // a body not built yet starts where its transform is
  Transform* t = rb->transform();
  b->syncedPosition = t->position();
  b->syncedRotation = t->rotation();
  btTransform pose = ToBt(b->syncedPosition + b->syncedRotation * b->com, b->syncedRotation);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  Revive(b);
  if (!rb->kinematic_) b->body->activate(true);
  if (b->inWorld) MarkAabbStale(b);
  // Its triggers go along now, as a step takes them, so that queries find them at the new place.
  for (ColliderSlot* s : b->riders) FollowBody(s);
}

void PhysicsWorld::Revive(BodySlot* b) {
  // Bullet drops a body whose box grew past its limits (it flew off at an absurd speed) and
  // never takes it back by itself; a good pose written to it does.
  if (b->body->getActivationState() != DISABLE_SIMULATION) return;
  b->body->forceActivationState(b->rb->kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  b->body->setDeactivationTime(0.0f);
}

void PhysicsWorld::MarkMoved(Rigidbody* rb) {
  if (rb->slot_) rb->slot_->movedByGame = true;
}

void PhysicsWorld::SetInterpolate(Rigidbody* rb, bool on) {
  if (rb->slot_) rb->slot_->interpolate = on;
}

btRigidBody* PhysicsWorld::BulletBody(const Rigidbody* rb) const {
  return rb->slot_ && rb->slot_->body ? rb->slot_->body.get() : nullptr;
}

Vec3 PhysicsWorld::CenterOfMass(const Rigidbody* rb) {
  Flush();
  return rb->slot_ ? rb->slot_->com : Vec3(0.0f);
}

void PhysicsWorld::SetGravity(const Vec3& g) {
  gravity_ = g;
  world_->setGravity(ToBt(g));
  for (BodySlot* b : bodies_)
    if (b->rb && b->body && b->rb->useGravity_) b->body->setGravity(ToBt(g));
}
// ---- poses ------------------------------------------------------------------------------

ColliderSlot* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) const {
  const auto* h = static_cast<const Handle*>(object->getUserPointer());
  if (!h) return nullptr;
  if (h->kind == Handle::Kind::Collider) {
    auto* s = const_cast<ColliderSlot*>(static_cast<const ColliderSlot*>(h));
    return s->collider ? s : nullptr;
  }
  const auto* b = static_cast<const BodySlot*>(h);
  if (b->parts.empty()) return nullptr;
  ColliderSlot* s = nullptr;
  if (b->single) s = b->parts[0];
  else if (childIndex >= 0 && static_cast<size_t>(childIndex) < b->parts.size()) s = b->parts[static_cast<size_t>(childIndex)];
  return s && s->collider ? s : nullptr;
}

WorldShape PhysicsWorld::SlotShape(const ColliderSlot* s) const {
  // From the poses last given to (or taken from) Bullet, which is what Bullet itself works with.
  WorldShape ws = s->local;
  if (s->inCompound && s->body) {
    const BodySlot* b = s->body;
    ws.position = b->syncedPosition + b->syncedRotation * (b->com + s->local.position);
    ws.rotation = b->syncedRotation * s->local.rotation;
  } else {
    ws.position = s->syncedPosition;
    ws.rotation = s->syncedRotation;
  }
  return ws;
}

void PhysicsWorld::SyncCollider(ColliderSlot* s) {
  Collider* c = s->collider;
  const int layer = s->gameObject->layer;
  const Transform* t = s->transform;
  WorldShape unscaled;
  c->LocalShape(unscaled);
  if (s->chain.Matches(t) && KeyOf(c, unscaled, s->key.scale) == s->key) {
    // Most colliders are static scenery that never moves: nothing to do but watch the layer.
    if (layer != s->layer) {
      s->layer = layer;
      world_->refreshBroadphaseProxy(s->object.get());
    }
    return;
  }
  s->chain.Take(t);
  Vec3 scale;
  WorldShape ws = c->ComputeWorldShape(&scale);
  if (!(KeyOf(c, unscaled, scale) == s->key)) {
    // New dimensions or a trigger switched: taken in again at the next flush (every query and
    // step flushes first).
    ReleaseCollider(s);
    pendingColliders_.push_back(s);
    return;
  }
  if (layer != s->layer) {
    s->layer = layer;
    world_->refreshBroadphaseProxy(s->object.get());
  }
  if (ws.position != s->syncedPosition || ws.rotation != s->syncedRotation) {
    // A solid static collider moved from under what slept on it, or into what slept nearby.
    const bool support = !s->body && !s->trigger;
    if (support) WakeBodiesOn(s->object.get());
    s->object->setWorldTransform(ToBt(ws.position, ws.rotation));
    s->syncedPosition = ws.position;
    s->syncedRotation = ws.rotation;
    world_->updateSingleAabb(s->object.get());
    if (support) WakeBodiesOn(s->object.get());
  }
}

void PhysicsWorld::FollowBody(ColliderSlot* s) {
  if (s->pending || !s->object || !s->collider) return;
  const WorldShape ws = s->collider->ComputeWorldShape(nullptr);
  s->chain.length = 0;  // the next sync works the pose out again
  if (ws.position == s->syncedPosition && ws.rotation == s->syncedRotation) return;
  s->object->setWorldTransform(ToBt(ws.position, ws.rotation));
  s->syncedPosition = ws.position;
  s->syncedRotation = ws.rotation;
  MarkAabbStale(s);
}

void PhysicsWorld::SyncBody(BodySlot* b, float /*dt*/) {
  Rigidbody* rb = b->rb;
  // A body on its way out no longer takes its object's pose: the object may already be placed
  // somewhere else (produce landing on a stack).
  if (!rb || !b->body || rb->IsMarkedForDestroy()) return;
  Transform* t = rb->transform();
  int layer = rb->gameObject()->layer;
  if (layer != b->layer) {
    b->layer = layer;
    if (b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
  }
  // Designer values of the parts changed: rebuild the shape.
  for (ColliderSlot* s : b->parts) {
    WorldShape unscaled;
    s->collider->LocalShape(unscaled);
    if (KeyOf(s->collider, unscaled, s->key.scale) == s->key) continue;
    if (s->collider->isTrigger) {
      // A part turned trigger: it leaves the compound and stands on its own (next flush).
      ReleaseCollider(s);
      pendingColliders_.push_back(s);
    } else {
      RebuildBody(b);
    }
    return;
  }
  // A new scale (a crate shrinking as it is collected) means new shapes.
  if (t->lossyScale() != b->syncedScale) {
    RebuildBody(b);
    return;
  }
  Vec3 p = t->position();
  Quat q = t->rotation();
  if (p != b->syncedPosition || q != b->syncedRotation) {
    if (!IsFinite(p) || !IsFinite(q)) {
      // A bad number would spread through every contact: the body stays where it was.
      Log::Error("Rigidbody: the transform was given a pose that is not a finite number; the body's pose is kept", rb);
      t->SetPosition(b->syncedPosition);
      t->SetRotation(b->syncedRotation);
      p = b->syncedPosition;
      q = b->syncedRotation;
    }
  }
  if (p != b->syncedPosition || q != b->syncedRotation) {
    // A dynamic body put somewhere by hand is a teleport: drawn there at once.
    if (!rb->kinematic_ && !b->movedByGame) {
      b->snapPosition = b->snapPosition || p != b->syncedPosition;
      b->snapRotation = b->snapRotation || q != b->syncedRotation;
    }
    btTransform pose = ToBt(p + q * b->com, q);
    b->body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation pose, so that Bullet gives it
    // the velocity of the move and it pushes what is in its way.
    if (!rb->kinematic_) {
      b->body->setInterpolationWorldTransform(pose);
      b->body->activate(true);
    }
    b->syncedPosition = p;
    b->syncedRotation = q;
    Revive(b);
    // Queries after SyncTransforms find it there; a step works the box out anyway.
    if (b->inWorld) MarkAabbStale(b);
  }
  if (!rb->kinematic_ && b->body->isActive()) {
    btVector3 w = b->body->getAngularVelocity();
    float len = w.length();
    if (len > rb->maxAngularVelocity_ && len > 0.0f) b->body->setAngularVelocity(w * (rb->maxAngularVelocity_ / len));
    // Speed picked up from forces and contacts stays within the limit too.
    const btVector3& v = b->body->getLinearVelocity();
    const float speed2 = v.length2();
    if (speed2 > Rigidbody::kMaxSpeed * Rigidbody::kMaxSpeed)
      b->body->setLinearVelocity(v * (Rigidbody::kMaxSpeed / std::sqrt(speed2)));
  }
  b->preStepVelocity = rb->kinematic_ ? Vec3(0.0f) : FromBt(b->body->getLinearVelocity());
}

void PhysicsWorld::SyncAll() {
  Flush();
  if (matrixChanged_) {
    matrixChanged_ = false;
    for (ColliderSlot* s : colliders_)
      if (s->object && !s->pending) world_->refreshBroadphaseProxy(s->object.get());
    for (BodySlot* b : bodies_)
      if (b->inWorld) world_->refreshBroadphaseProxy(b->body.get());
  }
  for (size_t i = 0; i < bodies_.size(); ++i) SyncBody(bodies_[i], lastStep_);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderSlot* s = colliders_[i];
    if (!s->pending && !s->inCompound && s->object) SyncCollider(s);
  }
  Flush();
}

void PhysicsWorld::WriteBack() {
  for (BodySlot* b : bodies_) {
    Rigidbody* rb = b->rb;
    if (!rb || !b->inWorld || rb->kinematic_) continue;
    btRigidBody* body = b->body.get();
    if (!body->isActive() || rb->IsMarkedForDestroy()) continue;
    btVector3 w = body->getAngularVelocity();
    float len = w.length();
    if (len > rb->maxAngularVelocity_ && len > 0.0f) body->setAngularVelocity(w * (rb->maxAngularVelocity_ / len));
    const btTransform& pose = body->getWorldTransform();
    // A body that cannot turn (a character) keeps the rotation it was given, exactly.
    const bool turns = !HasFlag(rb->constraints_, RigidbodyConstraints::FreezeRotation);
    Quat q = turns ? FromBt(pose.getRotation()) : b->syncedRotation;
    Vec3 p = FromBt(pose.getOrigin()) - q * b->com;
    Transform* t = rb->transform();
    t->SetPosition(p);
    if (turns) t->SetRotation(q);
    // Read back, so that rounding through the parent chain does not count as a move next step.
    b->syncedPosition = t->position();
    b->syncedRotation = t->rotation();
    // Triggers riding on the body follow it now, so that queries between steps find them in place.
    for (ColliderSlot* s : b->riders) FollowBody(s);
  }
}

void PhysicsWorld::PurgeDead() {
  if (deadColliders_.empty() && deadBodies_.empty()) return;
  std::erase_if(pairs_, [](const PairRecord& p) { return !p.a->collider || !p.b->collider; });
  // No record names them now (the previous step's records are dropped before they are read
  // again), so they can stand for the next collider or body that comes in.
  for (ColliderSlot* s : deadColliders_) {
    Renew(s);
    freeColliders_.push_back(s);
  }
  for (BodySlot* b : deadBodies_) {
    Renew(b);
    freeBodies_.push_back(b);
  }
  deadColliders_.clear();
  deadBodies_.clear();
}
}  // namespace eng

#include "engine/physics/internal/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

using namespace physics_internal;

namespace {

// Box shapes keep Bullet's rounded margin inside their faces; small boxes need a smaller one.
constexpr float kBoxMargin = 0.04f;
// Floor for half extents and radii, so a collider scaled to zero on an axis still gives Bullet a
// shape with some thickness.
constexpr float kMinDimension = 1e-4f;
// Bodies slower than this for a while fall asleep (metres and radians per second).
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.2f;
constexpr int kSolverIterations = 6;

// Hands Bullet's broadphase question to PhysicsWorld::FilterPair. Once installed, it replaces
// Bullet's own group and mask test. An object without a user pointer is never paired.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld* world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    // Casting from void* is valid because the pointer was stored as a Handle*; TakeInBody and
    // TakeInCollider cast the slot to Handle* before storing it.
    const auto* h0 = static_cast<const Handle*>(o0->getUserPointer());
    const auto* h1 = static_cast<const Handle*>(o1->getUserPointer());
    return h0 && h1 && world_->FilterPair(h0, h1);
  }

 private:
  const PhysicsWorld* world_;
};

// Removes the first match and keeps the order of the rest. A value that is absent is ignored, so
// callers may use it without checking membership.
template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld* world = new PhysicsWorld();  // never destroyed, like the runtime
  return *world;
}

PhysicsWorld::PhysicsWorld() {
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
  CreateWorld();
  colliders_.reserve(1024);
  bodies_.reserve(256);
  deadColliders_.reserve(256);
  deadBodies_.reserve(64);
  freeColliders_.reserve(1024);
  freeBodies_.reserve(256);
  spareShapes_.reserve(kMaxSpareShapes);
  staleAabbs_.reserve(256);
  pairs_.reserve(1024);
  previousPairs_.reserve(1024);
  Runtime::Get().AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() { DestroyWorld(); }

// Builds the parts first because the Bullet world keeps raw pointers to them. Also used by
// OnWorldReset, so anything set on the world itself has to be applied here to survive a reset.
void PhysicsWorld::CreateWorld() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  // Six solver passes hold stacks of crates and walking characters well and cost less than ten.
  world_->getSolverInfo().m_numIterations = kSolverIterations;
  // Static colliders keep their boxes until they are moved; only moving objects are refreshed.
  world_->setForceUpdateAllAabbs(false);
  // The pair cache stores only a raw pointer, so filter_ must own the callback for as long as the
  // broadphase lives.
  filter_ = std::make_unique<PairFilter>(this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

// Takes objects out while the world still exists, then frees the world before the solver,
// broadphase, dispatcher and configuration it points to. Slots are left for the caller to delete.
// A second call finds no world and returns.
void PhysicsWorld::DestroyWorld() {
  if (!world_) return;
  for (ColliderSlot* s : colliders_)
    if (s->object && !s->pending) world_->removeCollisionObject(s->object.get());
  for (BodySlot* b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  world_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
  filter_.reset();
}

void PhysicsWorld::OnWorldReset() {
  // Teardown unregistered every live component already; whatever is left goes now.
  for (ColliderSlot* s : colliders_)
    if (s->collider) s->collider->slot_ = nullptr;
  for (BodySlot* b : bodies_)
    if (b->rb) b->rb->slot_ = nullptr;
  DestroyWorld();
  for (ColliderSlot* s : colliders_) delete s;
  for (BodySlot* b : bodies_) delete b;
  for (ColliderSlot* s : deadColliders_) delete s;
  for (BodySlot* b : deadBodies_) delete b;
  for (ColliderSlot* s : freeColliders_) delete s;
  for (BodySlot* b : freeBodies_) delete b;
  colliders_.clear();
  bodies_.clear();
  deadColliders_.clear();
  deadBodies_.clear();
  freeColliders_.clear();
  freeBodies_.clear();
  spareShapes_.clear();
  pendingColliders_.clear();
  pendingBodies_.clear();
  dirtyBodies_.clear();
  renderPoses_.clear();
  staleAabbs_.clear();
  pendingEnters_.clear();
  pairs_.clear();
  previousPairs_.clear();
  ignored_.clear();
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
  matrixChanged_ = false;
  gravity_ = Vec3(0.0f, -9.81f, 0.0f);
  CreateWorld();
}

// ---- registration -----------------------------------------------------------------------

namespace {

// Free slots looked through for a shape that fits, from the most recently freed.
constexpr size_t kShapeSearch = 64;

void ClearCompound(btCompoundShape* compound) {
  // By index from the end: the children's shapes may be gone already, and are never read.
  for (int i = compound->getNumChildShapes() - 1; i >= 0; --i) compound->removeChildShapeByIndex(i);
}

}  // namespace

void PhysicsWorld::Renew(ColliderSlot* s) {
  auto shape = std::move(s->shape);
  auto object = std::move(s->object);
  const ShapeKey key = s->key;
  const WorldShape local = s->local;
  *s = ColliderSlot();
  s->shape = std::move(shape);
  s->object = std::move(object);
  s->key = key;
  s->local = local;
}

void PhysicsWorld::Renew(BodySlot* b) {
  auto body = b->body ? std::move(b->body) : std::move(b->spareBody);
  auto compound = std::move(b->compound);
  auto parts = std::move(b->parts);
  auto riders = std::move(b->riders);
  *b = BodySlot();
  b->spareBody = std::move(body);
  b->compound = std::move(compound);
  b->parts = std::move(parts);
  b->riders = std::move(riders);
  b->parts.clear();
  b->riders.clear();
}

PhysicsWorld::ColliderSlot* PhysicsWorld::TakeColliderSlot(const Collider* c) {
  if (freeColliders_.empty()) return new ColliderSlot();
  WorldShape unscaled;
  c->LocalShape(unscaled);
  const ShapeKey key = KeyOf(c, unscaled, glm::abs(c->transform()->lossyScale()));
  size_t pick = freeColliders_.size() - 1;
  const size_t stop = freeColliders_.size() > kShapeSearch ? freeColliders_.size() - kShapeSearch : 0;
  for (size_t i = freeColliders_.size(); i-- > stop;) {
    if (freeColliders_[i]->shape && freeColliders_[i]->key == key) {
      pick = i;
      break;
    }
  }
  ColliderSlot* s = freeColliders_[pick];
  freeColliders_[pick] = freeColliders_.back();
  freeColliders_.pop_back();
  return s;
}

PhysicsWorld::BodySlot* PhysicsWorld::TakeBodySlot() {
  if (freeBodies_.empty()) return new BodySlot();
  BodySlot* b = freeBodies_.back();
  freeBodies_.pop_back();
  return b;
}

void PhysicsWorld::Register(Collider* c) {
  if (c->slot_) return;
  ColliderSlot* s = TakeColliderSlot(c);
  s->kind = Handle::Kind::Collider;
  s->collider = c;
  s->gameObject = c->gameObject();
  s->transform = c->transform();
  s->id = c->GetInstanceID();
  s->pending = true;
  s->listIndex = colliders_.size();
  colliders_.push_back(s);
  pendingColliders_.push_back(s);
  c->slot_ = s;
}

void PhysicsWorld::ReleaseCollider(ColliderSlot* s) {
  // Out of Bullet; the slot stays for the caller to re-take or bury.
  if (s->pending) {
    EraseValue(pendingColliders_, s);
  } else if (s->object) {
    // What rested on a solid collider must not hang in the air once it is gone.
    if (!s->inCompound && !s->trigger) WakeBodiesOn(s->object.get());
    world_->removeCollisionObject(s->object.get());
  }
  if (s->body && !s->inCompound) EraseValue(s->body->riders, s);
  if (s->inCompound && s->body) {
    if (s->body->inWorld) WakeBodiesOn(s->body->body.get());
    EraseValue(s->body->parts, s);
    if (!s->body->dirty) {
      s->body->dirty = true;
      dirtyBodies_.push_back(s->body);
    }
  }
  s->inCompound = false;
  s->body = nullptr;
  s->pending = true;
  s->chain.length = 0;
}

void PhysicsWorld::Unregister(Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s) return;
  c->slot_ = nullptr;
  bool wasPending = s->pending;
  if (!wasPending && s->inCompound && s->body) {
    // The compound keeps pointing at this shape until its rebuild; the slot (and shape) stay
    // alive in the dead list until then.
    if (s->body->inWorld) WakeBodiesOn(s->body->body.get());
    EraseValue(s->body->parts, s);
    if (!s->body->dirty) {
      s->body->dirty = true;
      dirtyBodies_.push_back(s->body);
    }
    s->inCompound = false;
  } else {
    ReleaseCollider(s);
  }
  if (wasPending) EraseValue(pendingColliders_, s);
  s->collider = nullptr;
  s->body = nullptr;
  ColliderSlot* last = colliders_.back();
  colliders_[s->listIndex] = last;
  last->listIndex = s->listIndex;
  colliders_.pop_back();
  deadColliders_.push_back(s);
}

// Ignored pairs are keyed by instance id and not by slot, so they outlast Unregister and are
// dropped only here. The everIgnored_ flag spares other colliders the scan of the whole set.
void PhysicsWorld::Forget(Collider* c) {
  if (!c->everIgnored_ || ignored_.empty()) return;
  const uint64_t id = c->GetInstanceID();
  std::erase_if(ignored_, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->slot_) return;
  BodySlot* b = TakeBodySlot();
  b->kind = Handle::Kind::Body;
  b->rb = rb;
  b->id = rb->GetInstanceID();
  b->owner = b;
  b->hasBody = true;
  b->listIndex = bodies_.size();
  b->interpolate = rb->interpolation_ == RigidbodyInterpolation::Interpolate;
  bodies_.push_back(b);
  pendingBodies_.push_back(b);
  rb->slot_ = b;
}

void PhysicsWorld::DetachParts(BodySlot* b) {
  // Every collider riding on the body becomes static (or finds another body) at the next flush.
  for (ColliderSlot* s : b->parts) {
    s->inCompound = false;
    s->body = nullptr;
    if (!s->collider || s->pending) continue;
    s->pending = true;
    pendingColliders_.push_back(s);
  }
  b->parts.clear();
  while (!b->riders.empty()) {
    ColliderSlot* s = b->riders.back();
    ReleaseCollider(s);  // takes it off the list
    pendingColliders_.push_back(s);
  }
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b) return;
  rb->slot_ = nullptr;
  // A kinematic body's velocity is the speed of its moves; it keeps the one written for later.
  if (b->body && !rb->kinematic_) {
    rb->pendingVelocity_ = FromBt(b->body->getLinearVelocity());
    rb->pendingAngularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
  if (b->inWorld) WakeBodiesOn(b->body.get());
  RemoveBodyFromWorld(b);
  DetachParts(b);
  EraseValue(pendingBodies_, b);
  EraseValue(dirtyBodies_, b);
  b->rb = nullptr;
  BodySlot* last = bodies_.back();
  bodies_[b->listIndex] = last;
  last->listIndex = b->listIndex;
  bodies_.pop_back();
  deadBodies_.push_back(b);
}

// ---- taking registrations in ------------------------------------------------------------

void PhysicsWorld::Flush() {
  if (pendingBodies_.empty() && pendingColliders_.empty() && dirtyBodies_.empty()) return;
  // Bodies go first because TakeInBody can pull colliders out of their old place and queue them
  // for the loop below.
  while (!pendingBodies_.empty()) {
    BodySlot* b = pendingBodies_.back();
    pendingBodies_.pop_back();
    TakeInBody(b);
  }
  // Taking a collider in never queues another, but it may dirty a body.
  for (size_t i = 0; i < pendingColliders_.size(); ++i) TakeInCollider(pendingColliders_[i]);
  pendingColliders_.clear();
  for (size_t i = 0; i < dirtyBodies_.size(); ++i) RebuildBody(dirtyBodies_[i]);
  dirtyBodies_.clear();
}

void PhysicsWorld::TakeInBody(BodySlot* b) {
  Rigidbody* rb = b->rb;
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, nullptr, btVector3(0, 0, 0));
  if (b->compound) ClearCompound(b->compound.get());
  else b->compound = std::make_unique<btCompoundShape>(false, 0);
  info.m_collisionShape = b->compound.get();
  if (!b->body && b->spareBody) b->body = std::move(b->spareBody);
  if (b->body) {
    // A free slot's body is made afresh in place: nothing of the last body it stood for stays.
    std::destroy_at(b->body.get());
    std::construct_at(b->body.get(), info);
  } else {
    b->body = std::make_unique<btRigidBody>(info);
  }
  b->body->setUserPointer(static_cast<Handle*>(b));
  b->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
  b->body->setLinearVelocity(ToBt(rb->pendingVelocity_));
  b->body->setAngularVelocity(ToBt(rb->pendingAngularVelocity_));
  b->layer = rb->gameObject()->layer;
  b->dirty = true;
  dirtyBodies_.push_back(b);
  // Colliders already taken in under this body (they woke first) move into it.
  scratchColliders_.clear();
  rb->gameObject()->GetComponentsInChildren(scratchColliders_, false);
  for (Collider* c : scratchColliders_) {
    ColliderSlot* s = c->slot_;
    if (!s || s->pending || s->body == b) continue;
    if (AttachedBody(c) != rb) continue;
    ReleaseCollider(s);
    pendingColliders_.push_back(s);
  }
}

// Finds the nearest registered body, starting at the collider's own object and going up through
// the parents. A body without a slot is passed over, so a disabled one lets an ancestor take its
// colliders.
Rigidbody* PhysicsWorld::AttachedBody(const Collider* c) const {
  for (const GameObject* g = c->gameObject(); g; g = g->parentObject()) {
    Rigidbody* rb = g->GetComponent<Rigidbody>();
    if (rb && rb->slot_) return rb;
  }
  return nullptr;
}

void PhysicsWorld::BuildShape(ColliderSlot* s, const WorldShape& scaled) {
  WorldShape d = scaled;
  d.halfExtents = glm::max(d.halfExtents, Vec3(kMinDimension));
  d.radius = std::max(d.radius, kMinDimension);
  d.halfSegment = std::max(d.halfSegment, 0.0f);
  switch (d.type) {
    case ShapeType::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(d.halfExtents));
      float smallest = std::min({d.halfExtents.x, d.halfExtents.y, d.halfExtents.z});
      // The margin is a fifth of the smallest half extent, up to the usual limit: 0.1 gives 0.02,
      // and 0.2 or more gives 0.04.
      box->setMargin(std::min(kBoxMargin, smallest * 0.2f));
      s->shape = std::move(box);
      break;
    }
    case ShapeType::Sphere: s->shape = std::make_unique<btSphereShape>(d.radius); break;
    case ShapeType::Capsule:
      // Bullet's capsule height is the distance between the two cap centres, without the caps,
      // hence twice the half segment.
      if (d.axis == 0) s->shape = std::make_unique<btCapsuleShapeX>(d.radius, 2.0f * d.halfSegment);
      else if (d.axis == 2) s->shape = std::make_unique<btCapsuleShapeZ>(d.radius, 2.0f * d.halfSegment);
      else s->shape = std::make_unique<btCapsuleShape>(d.radius, 2.0f * d.halfSegment);
      break;
  }
  s->local.type = d.type;
  s->local.halfExtents = d.halfExtents;
  s->local.radius = d.radius;
  s->local.halfSegment = d.halfSegment;
  s->local.axis = d.axis;
}

void PhysicsWorld::EnsureShape(ColliderSlot* s, const ShapeKey& key, const WorldShape& scaled) {
  // Shapes hold nothing but their dimensions, so one built from the same values serves as new.
  if (s->shape && s->key == key) return;
  if (s->shape) {
    // Kept rather than deleted: a body not rebuilt yet may still point at it, and the next
    // collider of those values takes it as it is.
    if (spareShapes_.size() < kMaxSpareShapes) spareShapes_.push_back({s->key, s->local, std::move(s->shape)});
    s->shape.reset();
  }
  s->key = key;
  for (size_t i = spareShapes_.size(); i-- > 0;) {
    if (!(spareShapes_[i].key == key)) continue;
    const Vec3 position = s->local.position;
    const Quat rotation = s->local.rotation;
    s->shape = std::move(spareShapes_[i].shape);
    s->local = spareShapes_[i].local;
    s->local.position = position;
    s->local.rotation = rotation;
    spareShapes_[i] = std::move(spareShapes_.back());
    spareShapes_.pop_back();
    return;
  }
  BuildShape(s, scaled);
}

void PhysicsWorld::RefreshFlags(ColliderSlot* s) {
  const Collider* c = s->collider;
  s->layer = c->gameObject()->layer;
  s->trigger = c->isTrigger;
  s->hasBody = s->body != nullptr;
  s->dynamic = s->body && !s->body->rb->kinematic_;
  s->detect = !s->body || s->body->rb->detectCollisions_;
  s->owner = s->body;
  s->ignores = c->everIgnored_;
  if (s->ignores && s->inCompound) s->body->ignores = true;
}

void PhysicsWorld::TakeInCollider(ColliderSlot* s) {
  Collider* c = s->collider;
  if (!c) return;
  Rigidbody* rb = AttachedBody(c);
  s->pending = false;
  s->body = rb ? rb->slot_ : nullptr;
  if (s->body && !c->isTrigger) {
    s->inCompound = true;
    s->body->parts.push_back(s);
    if (!s->body->dirty) {
      s->body->dirty = true;
      dirtyBodies_.push_back(s->body);
    }
    RefreshFlags(s);
    return;
  }
  Vec3 scale;
  WorldShape ws = c->ComputeWorldShape(&scale);
  WorldShape unscaled;
  c->LocalShape(unscaled);
  EnsureShape(s, KeyOf(c, unscaled, scale), ws);
  if (!s->object) s->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = s->object.get();
  o->setCollisionShape(s->shape.get());
  o->setUserPointer(static_cast<Handle*>(s));
  int flags = 0;
  if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (s->body) s->body->riders.push_back(s);
  // A trigger riding a body moves every step; a static one stays awake so that bodies resting
  // (or asleep) inside it keep reporting.
  flags |= s->body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o->setCollisionFlags(flags);
  o->forceActivationState(s->body || c->isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  o->setWorldTransform(ToBt(ws.position, ws.rotation));
  o->setInterpolationWorldTransform(o->getWorldTransform());
  s->syncedPosition = ws.position;
  s->syncedRotation = ws.rotation;
  RefreshFlags(s);
  world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::AddBodyToWorld(BodySlot* b) {
  if (b->inWorld) return;
  world_->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b->inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(BodySlot* b) {
  if (!b->inWorld) return;
  world_->removeRigidBody(b->body.get());
  b->inWorld = false;
}

void PhysicsWorld::RebuildBody(BodySlot* b) {
  Rigidbody* rb = b->rb;
  if (!rb) return;
  b->dirty = false;
  RemoveBodyFromWorld(b);
  Transform* t = rb->transform();
  const Vec3 bodyPos = t->position();
  const Quat bodyRot = t->rotation();
  const Quat toBody = glm::inverse(bodyRot);
  std::erase_if(b->parts, [](const ColliderSlot* s) { return !s->collider; });
  // Creation order keeps the compound (and its child indices) the same run after run.
  std::sort(b->parts.begin(), b->parts.end(), [](const ColliderSlot* x, const ColliderSlot* y) { return x->id < y->id; });

  float volume = 0.0f;
  Vec3 weighted(0.0f);
  for (ColliderSlot* s : b->parts) {
    Vec3 scale;
    WorldShape ws = s->collider->ComputeWorldShape(&scale);
    WorldShape unscaled;
    s->collider->LocalShape(unscaled);
    EnsureShape(s, KeyOf(s->collider, unscaled, scale), ws);
    s->local.position = toBody * (ws.position - bodyPos);
    s->local.rotation = glm::normalize(toBody * ws.rotation);
    float v = std::max(ws.Volume(), 1e-9f);
    weighted += s->local.position * v;
    volume += v;
    RefreshFlags(s);
  }
  b->com = volume > 0.0f ? weighted / volume : Vec3(0.0f);

  btCollisionShape* shape = nullptr;
  for (ColliderSlot* s : b->parts) s->local.position -= b->com;
  const bool single = b->parts.size() == 1 && glm::dot(b->parts[0]->local.position, b->parts[0]->local.position) < 1e-12f &&
                      std::fabs(std::fabs(b->parts[0]->local.rotation.w) - 1.0f) < 1e-6f;
  // The compound is kept and filled again; only a change to or from a tree of children (bodies
  // of many parts) needs a new one.
  const bool tree = b->parts.size() > 8;
  if (!b->compound || (b->compound->getDynamicAabbTree() != nullptr) != tree)
    b->compound = std::make_unique<btCompoundShape>(tree, static_cast<int>(b->parts.size()));
  else
    ClearCompound(b->compound.get());
  if (single) {
    shape = b->parts[0]->shape.get();
  } else {
    btCompoundShape* compound = b->compound.get();
    for (ColliderSlot* s : b->parts) compound->addChildShape(ToBt(s->local.position, s->local.rotation), s->shape.get());
    // Children only ever widen the compound's box: work it out again for the new set.
    compound->recalculateLocalAabb();
    shape = compound;
  }
  b->single = single;
  b->body->setCollisionShape(shape);

  b->syncedPosition = bodyPos;
  b->syncedRotation = bodyRot;
  b->syncedScale = t->lossyScale();
  btTransform pose = ToBt(bodyPos + bodyRot * b->com, bodyRot);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  b->layer = rb->gameObject()->layer;
  ApplyFlags(rb);
  ApplyDamping(rb);
  AddBodyToWorld(b);
  // Standalone triggers riding on the body read its flags too.
  for (ColliderSlot* s : b->riders) RefreshFlags(s);
}

// ---- waking what rested on something -----------------------------------------------------

namespace {

// Bodies asleep in Bullet stay asleep when what they lie on moves or goes: wake those near it.
class Waker final : public btBroadphaseAabbCallback {
 public:
  bool process(const btBroadphaseProxy* proxy) override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && !o->isStaticOrKinematicObject()) o->activate(true);
    return true;
  }
};

// Resting contacts lie within Bullet's margins of the support's box.
constexpr float kWakeReach = 0.1f;

}  // namespace

void PhysicsWorld::WakeBodiesIn(const btVector3& lo, const btVector3& hi) {
  RefreshAabbs();
  Waker waker;
  const btVector3 reach(kWakeReach, kWakeReach, kWakeReach);
  broadphase_->aabbTest(lo - reach, hi + reach, waker);
}

void PhysicsWorld::WakeBodiesOn(const btCollisionObject* o) {
  if (const btBroadphaseProxy* h = o->getBroadphaseHandle()) WakeBodiesIn(h->m_aabbMin, h->m_aabbMax);
}

// ---- boxes worked out when needed -------------------------------------------------------

void PhysicsWorld::MarkAabbStale(Handle* h) {
  if (h->aabbStale) return;
  h->aabbStale = true;
  staleAabbs_.push_back(h);
}

btCollisionObject* PhysicsWorld::LiveObject(Handle* h) const {
  if (h->kind == Handle::Kind::Body) {
    auto* b = static_cast<BodySlot*>(h);
    return b->rb && b->inWorld ? b->body.get() : nullptr;
  }
  auto* s = static_cast<ColliderSlot*>(h);
  return s->collider && !s->pending && !s->inCompound ? s->object.get() : nullptr;
}

void PhysicsWorld::RefreshAabbs() {
  for (Handle* h : staleAabbs_) {
    h->aabbStale = false;
    if (btCollisionObject* o = LiveObject(h)) world_->updateSingleAabb(o);
  }
  staleAabbs_.clear();
}

void PhysicsWorld::RefreshAabbsOfSleepers() {
  // The step refreshes the boxes of awake objects itself; only those put to sleep since need it.
  for (Handle* h : staleAabbs_) {
    h->aabbStale = false;
    btCollisionObject* o = LiveObject(h);
    if (o && !o->isActive()) world_->updateSingleAabb(o);
  }
  staleAabbs_.clear();
}

// ---- the step ---------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
  if (dt <= 0.0f) return;
  if (delivering_ > 0) {
    Log::Error("Physics cannot step from inside a physics callback");
    return;
  }
  if (std::fabs(dt - lastStep_) > 1e-6f) {
    lastStep_ = dt;
    for (BodySlot* b : bodies_)
      if (b->rb) ApplyDamping(b->rb);
  }
  SyncAll();
  RefreshAabbsOfSleepers();
  PurgeDead();
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  RecordPoses();
  steps_++;
  std::swap(pairs_, previousPairs_);
  GatherPairs();
  DeliverEvents();
  if (Physics::debugDraw) EnsureDebugView();
}

}  // namespace eng

#include "engine/physics/physics_world.h"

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
constexpr float kMinDimension = 1e-4f;
// Bodies slower than this for a while fall asleep (metres and radians per second).
constexpr float kSleepLinear = 0.15f;
constexpr float kSleepAngular = 0.2f;
constexpr int kSolverIterations = 6;

class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld* world) : world_(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* h0 = static_cast<const Handle*>(o0->getUserPointer());
    const auto* h1 = static_cast<const Handle*>(o1->getUserPointer());
    return h0 && h1 && world_->FilterPair(h0, h1);
  }

 private:
  const PhysicsWorld* world_;
};

ShapeKey KeyOf(const Collider* c, const WorldShape& local, const Vec3& scale) {
  ShapeKey k;
  k.type = local.type;
  k.center = c->center;
  k.dims = local.type == ShapeType::Box ? local.halfExtents : Vec3(local.radius, local.halfSegment, 0.0f);
  k.axis = local.axis;
  k.scale = scale;
  k.trigger = c->isTrigger;
  return k;
}

template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

// Bullet's damping is the share of velocity lost per second; drag here is per step of `dt`.
float DampingFor(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  float keep = std::max(0.0f, 1.0f - drag * dt);
  return std::clamp(1.0f - std::pow(keep, 1.0f / dt), 0.0f, 1.0f);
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
  pairs_.reserve(1024);
  previousPairs_.reserve(1024);
  Runtime::Get().AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() { DestroyWorld(); }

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
  filter_ = std::make_unique<PairFilter>(this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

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
  colliders_.clear();
  bodies_.clear();
  deadColliders_.clear();
  deadBodies_.clear();
  pendingColliders_.clear();
  pendingBodies_.clear();
  dirtyBodies_.clear();
  pairs_.clear();
  previousPairs_.clear();
  ignored_.clear();
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
  matrixChanged_ = false;
  gravity_ = Vec3(0.0f, -9.81f, 0.0f);
  CreateWorld();
}

// ---- registration -----------------------------------------------------------------------

void PhysicsWorld::Register(Collider* c) {
  if (c->slot_) return;
  auto* s = new ColliderSlot();
  s->kind = Handle::Kind::Collider;
  s->collider = c;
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
    world_->removeCollisionObject(s->object.get());
  }
  if (s->inCompound && s->body) {
    EraseValue(s->body->parts, s);
    if (!s->body->dirty) {
      s->body->dirty = true;
      dirtyBodies_.push_back(s->body);
    }
  }
  s->inCompound = false;
  s->body = nullptr;
  s->pending = true;
  s->syncedAsRoot = false;
}

void PhysicsWorld::Unregister(Collider* c) {
  ColliderSlot* s = c->slot_;
  if (!s) return;
  c->slot_ = nullptr;
  bool wasPending = s->pending;
  if (!wasPending && s->inCompound && s->body) {
    // The compound keeps pointing at this shape until its rebuild; the slot (and shape) stay
    // alive in the dead list until then.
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

void PhysicsWorld::Forget(Collider* c) {
  if (!c->everIgnored_ || ignored_.empty()) return;
  const uint64_t id = c->GetInstanceID();
  std::erase_if(ignored_, [id](const PairKey& k) { return k.a == id || k.b == id; });
}

void PhysicsWorld::Register(Rigidbody* rb) {
  if (rb->slot_) return;
  auto* b = new BodySlot();
  b->kind = Handle::Kind::Body;
  b->rb = rb;
  b->id = rb->GetInstanceID();
  b->owner = b;
  b->hasBody = true;
  b->listIndex = bodies_.size();
  bodies_.push_back(b);
  pendingBodies_.push_back(b);
  rb->slot_ = b;
}

void PhysicsWorld::DetachParts(BodySlot* b) {
  // Every collider riding on the body becomes static (or finds another body) at the next flush.
  for (ColliderSlot* s : colliders_) {
    if (s->body != b) continue;
    if (s->inCompound) {
      s->inCompound = false;
      s->body = nullptr;
      s->pending = true;
      pendingColliders_.push_back(s);
    } else {
      ReleaseCollider(s);
      pendingColliders_.push_back(s);
    }
  }
  b->parts.clear();
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b) return;
  rb->slot_ = nullptr;
  if (b->body) {
    rb->pendingVelocity_ = FromBt(b->body->getLinearVelocity());
    rb->pendingAngularVelocity_ = FromBt(b->body->getAngularVelocity());
  }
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
  b->compound = std::make_unique<btCompoundShape>(false, 0);
  info.m_collisionShape = b->compound.get();
  b->body = std::make_unique<btRigidBody>(info);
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
      box->setMargin(std::min(kBoxMargin, smallest * 0.2f));
      s->shape = std::move(box);
      break;
    }
    case ShapeType::Sphere: s->shape = std::make_unique<btSphereShape>(d.radius); break;
    case ShapeType::Capsule:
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

void PhysicsWorld::RefreshFlags(ColliderSlot* s) {
  const Collider* c = s->collider;
  s->layer = c->gameObject()->layer;
  s->trigger = c->isTrigger;
  s->hasBody = s->body != nullptr;
  s->dynamic = s->body && !s->body->rb->kinematic_;
  s->detect = !s->body || s->body->rb->detectCollisions_;
  s->owner = s->body;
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
  s->key = KeyOf(c, unscaled, scale);
  BuildShape(s, ws);
  if (!s->object) s->object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = s->object.get();
  o->setCollisionShape(s->shape.get());
  o->setUserPointer(static_cast<Handle*>(s));
  int flags = 0;
  if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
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
    s->key = KeyOf(s->collider, unscaled, scale);
    BuildShape(s, ws);
    s->local.position = toBody * (ws.position - bodyPos);
    s->local.rotation = glm::normalize(toBody * ws.rotation);
    float v = std::max(ws.Volume(), 1e-9f);
    weighted += s->local.position * v;
    volume += v;
    RefreshFlags(s);
  }
  b->com = volume > 0.0f ? weighted / volume : Vec3(0.0f);

  btCollisionShape* shape = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  for (ColliderSlot* s : b->parts) s->local.position -= b->com;
  const bool single = b->parts.size() == 1 && glm::dot(b->parts[0]->local.position, b->parts[0]->local.position) < 1e-12f &&
                      std::fabs(std::fabs(b->parts[0]->local.rotation.w) - 1.0f) < 1e-6f;
  if (single) {
    shape = b->parts[0]->shape.get();
  } else {
    compound = std::make_unique<btCompoundShape>(b->parts.size() > 8, static_cast<int>(b->parts.size()));
    for (ColliderSlot* s : b->parts) compound->addChildShape(ToBt(s->local.position, s->local.rotation), s->shape.get());
    shape = compound.get();
  }
  b->single = single;
  b->body->setCollisionShape(shape);
  b->compound = std::move(compound);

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
  for (ColliderSlot* s : colliders_)
    if (s->body == b && !s->inCompound && !s->pending) RefreshFlags(s);
}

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
    for (ColliderSlot* s : colliders_) {
      if (s->body != b || s->pending) continue;
      RefreshFlags(s);
      if (!s->inCompound && s->object) world_->refreshBroadphaseProxy(s->object.get());
    }
  }
}

void PhysicsWorld::ApplyDamping(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b || !b->body) return;
  lastStep_ = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
  b->body->setDamping(DampingFor(rb->drag_, lastStep_), DampingFor(rb->angularDrag_, lastStep_));
}

void PhysicsWorld::Teleport(Rigidbody* rb) {
  BodySlot* b = rb->slot_;
  if (!b || !b->body || b->dirty) return;  // a body not built yet starts where its transform is
  Transform* t = rb->transform();
  b->syncedPosition = t->position();
  b->syncedRotation = t->rotation();
  btTransform pose = ToBt(b->syncedPosition + b->syncedRotation * b->com, b->syncedRotation);
  b->body->setWorldTransform(pose);
  b->body->setInterpolationWorldTransform(pose);
  if (!rb->kinematic_) b->body->activate(true);
  if (b->inWorld) world_->updateSingleAabb(b->body.get());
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

// ---- pairs and layers -------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
  PairKey key{std::min(x, y), std::max(x, y)};
  bool changed = ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
  a->everIgnored_ = b->everIgnored_ = true;
  if (!changed) return;
  // Pairs already found are dropped and looked for again under the new rule.
  for (Collider* c : {a, b}) {
    ColliderSlot* s = c->slot_;
    if (!s || s->pending) continue;
    if (s->inCompound && s->body && s->body->inWorld) world_->refreshBroadphaseProxy(s->body->body.get());
    else if (s->object) world_->refreshBroadphaseProxy(s->object.get());
  }
}

bool PhysicsWorld::IsIgnored(const Collider* a, const Collider* b) const {
  if (ignored_.empty() || !a || !b) return false;
  uint64_t x = a->GetInstanceID(), y = b->GetInstanceID();
  return ignored_.count(PairKey{std::min(x, y), std::max(x, y)}) > 0;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto set = [&](int row, int col) {
    if (ignore) layerMatrix_[row] &= ~(1u << col);
    else layerMatrix_[row] |= 1u << col;
  };
  set(a, b);
  set(b, a);
  matrixChanged_ = true;
}

bool PhysicsWorld::FilterPair(const Handle* h0, const Handle* h1) const {
  if (!h0->detect || !h1->detect) return false;
  if (h0->owner && h0->owner == h1->owner) return false;
  if (!LayersCollide(h0->layer, h1->layer)) return false;
  if (h0->trigger || h1->trigger) {
    if (!h0->hasBody && !h1->hasBody) return false;
  } else if (!h0->dynamic && !h1->dynamic) {
    return false;
  }
  if (ignored_.empty()) return true;
  // Objects stay apart only when every pair of their colliders is ignored.
  auto each = [](const Handle* h, auto&& fn) {
    if (h->kind == Handle::Kind::Collider) {
      fn(static_cast<const ColliderSlot*>(h)->collider);
    } else {
      for (const ColliderSlot* s : static_cast<const BodySlot*>(h)->parts) fn(s->collider);
    }
  };
  bool anyMet = false;
  each(h0, [&](const Collider* a) {
    each(h1, [&](const Collider* b) {
      if (a && b && !IsIgnored(a, b)) anyMet = true;
    });
  });
  return anyMet;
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
  const int layer = c->gameObject()->layer;
  const Transform* t = c->transform();
  WorldShape unscaled;
  c->LocalShape(unscaled);
  if (s->syncedAsRoot && !t->parent() && t->localPosition == s->rootPosition && t->localRotation == s->rootRotation &&
      t->localScale == s->rootScale && KeyOf(c, unscaled, s->key.scale) == s->key) {
    // Most colliders are static scenery that never moves: nothing to do but watch the layer.
    if (layer != s->layer) {
      s->layer = layer;
      world_->refreshBroadphaseProxy(s->object.get());
    }
    return;
  }
  s->syncedAsRoot = !t->parent();
  s->rootPosition = t->localPosition;
  s->rootRotation = t->localRotation;
  s->rootScale = t->localScale;
  Vec3 scale;
  WorldShape ws = c->ComputeWorldShape(&scale);
  if (!(KeyOf(c, unscaled, scale) == s->key)) {
    // New dimensions or a trigger switched: take it in again.
    ReleaseCollider(s);
    TakeInCollider(s);
    return;
  }
  if (layer != s->layer) {
    s->layer = layer;
    world_->refreshBroadphaseProxy(s->object.get());
  }
  if (ws.position != s->syncedPosition || ws.rotation != s->syncedRotation) {
    s->object->setWorldTransform(ToBt(ws.position, ws.rotation));
    s->syncedPosition = ws.position;
    s->syncedRotation = ws.rotation;
    world_->updateSingleAabb(s->object.get());
  }
}

void PhysicsWorld::SyncBody(BodySlot* b, float /*dt*/) {
  Rigidbody* rb = b->rb;
  if (!rb || !b->body) return;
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
  }
  if (!rb->kinematic_ && b->body->isActive()) {
    btVector3 w = b->body->getAngularVelocity();
    float len = w.length();
    if (len > rb->maxAngularVelocity_ && len > 0.0f) b->body->setAngularVelocity(w * (rb->maxAngularVelocity_ / len));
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
    if (!body->isActive()) continue;
    btVector3 w = body->getAngularVelocity();
    float len = w.length();
    if (len > rb->maxAngularVelocity_ && len > 0.0f) body->setAngularVelocity(w * (rb->maxAngularVelocity_ / len));
    const btTransform& pose = body->getWorldTransform();
    Quat q = FromBt(pose.getRotation());
    Vec3 p = FromBt(pose.getOrigin()) - q * b->com;
    Transform* t = rb->transform();
    t->SetPosition(p);
    t->SetRotation(q);
    // Read back, so that rounding through the parent chain does not count as a move next step.
    b->syncedPosition = t->position();
    b->syncedRotation = t->rotation();
  }
}

void PhysicsWorld::PurgeDead() {
  if (deadColliders_.empty() && deadBodies_.empty()) return;
  std::erase_if(pairs_, [](const PairRecord& p) { return !p.a->collider || !p.b->collider; });
  for (ColliderSlot* s : deadColliders_) delete s;
  for (BodySlot* b : deadBodies_) delete b;
  deadColliders_.clear();
  deadBodies_.clear();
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
  PurgeDead();
  world_->stepSimulation(dt, 0, dt);
  WriteBack();
  steps_++;
  std::swap(pairs_, previousPairs_);
  GatherPairs();
  DeliverEvents();
  if (Physics::debugDraw) EnsureDebugView();
}

}  // namespace eng

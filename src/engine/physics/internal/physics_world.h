// The physics world behind Rigidbody, Collider and Physics: Bullet underneath. Internal to the
// engine's physics folder; nothing outside it includes this header.
//
// Every collider and body that is enabled on an active object has a slot here. A slot that is let go
// waits until no pair record names it, then joins a free list with its Bullet object and shape,
// so that switching colliders and bodies off and on again (harvestables regrowing) allocates
// nothing. Colliders of a body
// are children of one compound shape (or the body's only shape); triggers and static colliders are
// objects of their own, a trigger under a body following that body. Registrations are taken in at
// the next step or query (Flush), so construction order does not matter.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_shape.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace physics_internal {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool IsFinite(const Quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

struct BodySlot;

// What a Bullet object's user pointer points at: the facts the pair filter needs.
struct Handle {
  enum class Kind : uint8_t { Collider, Body };
  Kind kind = Kind::Collider;
  int layer = 0;
  bool trigger = false;
  bool hasBody = false;   // a body (kinematic or dynamic) is involved
  bool dynamic = false;   // a dynamic body is involved
  bool detect = true;     // the body's detectCollisions
  bool aabbStale = false; // moved since Bullet's box of it was last worked out
  bool ignores = false;   // a collider of it was named in IgnoreCollision (pairs need looking up)
  const BodySlot* owner = nullptr;  // body this object belongs to (its own parts never meet)
};

// The designer values a built shape came from.
struct ShapeKey {
  ShapeType type = ShapeType::Box;
  Vec3 center{0.0f}, dims{0.0f}, scale{0.0f};
  int axis = 1;
  bool trigger = false;
  bool operator==(const ShapeKey&) const = default;
};

// The designer values a built shape came from, for the collider as it is now.
inline ShapeKey KeyOf(const Collider* c, const WorldShape& local, const Vec3& scale) {
  ShapeKey k;
  k.type = local.type;
  k.center = c->center;
  k.dims = local.type == ShapeType::Box ? local.halfExtents : Vec3(local.radius, local.halfSegment, 0.0f);
  k.axis = local.axis;
  k.scale = scale;
  k.trigger = c->isTrigger;
  return k;
}

// The local poses of a transform and its ancestors up to the root: while none of them changes,
// neither does its world pose, which then needs no working out.
struct PoseChain {
  static constexpr int kDepth = 4;  // deeper hierarchies are worked out every time
  Vec3 position[kDepth];
  Quat rotation[kDepth];
  Vec3 scale[kDepth];
  int length = 0;  // 0: nothing taken

  bool Matches(const Transform* t) const {
    for (int i = 0; i < length; ++i, t = t->parent())
      if (!t || t->localPosition != position[i] || t->localRotation != rotation[i] || t->localScale != scale[i])
        return false;
    return length > 0 && t == nullptr;
  }
  void Take(const Transform* t) {
    length = 0;
    for (int i = 0; t; ++i, t = t->parent()) {
      if (i == kDepth) {
        length = 0;
        return;
      }
      position[i] = t->localPosition;
      rotation[i] = t->localRotation;
      scale[i] = t->localScale;
      length = i + 1;
    }
  }
};

struct ColliderSlot : Handle {
  Collider* collider = nullptr;  // null once unregistered (the slot lives on until no pair names it)
  const GameObject* gameObject = nullptr;  // the collider's object and transform, read every step
  const Transform* transform = nullptr;
  uint64_t id = 0;               // the collider's instance id: creation order
  BodySlot* body = nullptr;      // the body it moves with
  bool inCompound = false;       // a solid part of `body`'s shape
  bool pending = true;           // waiting to be taken in
  ShapeKey key;                  // the designer values `shape` was built from
  WorldShape local;              // dimensions after scale; pose relative to the body's centre of mass
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // standalone colliders (static ones and triggers)
  Vec3 syncedPosition{0.0f};                   // standalone: the pose last given to Bullet
  Quat syncedRotation = QuatIdentity();
  PoseChain chain;  // standalone: the hierarchy's local poses when last synced
  size_t listIndex = 0;
};

struct BodySlot : Handle {
  Rigidbody* rb = nullptr;  // null once unregistered
  uint64_t id = 0;
  std::unique_ptr<btRigidBody> body;  // null until the body is taken in (as for a new slot)
  // A freed slot's Bullet body, kept for the next body it stands for: until that one is taken in
  // nothing may reach it through `body` (its shape may be gone with the colliders of its last life).
  std::unique_ptr<btRigidBody> spareBody;
  std::unique_ptr<btCompoundShape> compound;  // kept (empty) while the body's shape is its only part's
  std::vector<ColliderSlot*> parts;  // solid colliders, in compound child order
  std::vector<ColliderSlot*> riders;  // standalone colliders (triggers) that move with the body
  bool single = false;               // the only part's shape is the body's shape
  bool dirty = true;                 // shape, mass or flags must be rebuilt
  bool inWorld = false;
  Vec3 com{0.0f};                    // centre of mass in the body's frame
  Vec3 syncedPosition{0.0f};         // the transform's pose when physics last wrote or read it
  Quat syncedRotation = QuatIdentity();
  Vec3 syncedScale{1.0f};
  Vec3 preStepVelocity{0.0f};        // before the solver: what collisions report as relative velocity
  size_t listIndex = 0;
  // Drawn between the poses of the last two steps (object origin, world space).
  bool interpolate = true;
  Vec3 previousPosition{0.0f}, currentPosition{0.0f};
  Quat previousRotation = QuatIdentity(), currentRotation = QuatIdentity();
  // Teleported since the last step: the new pose shows at once, with no in-between.
  bool snapPosition = true, snapRotation = true;
  bool movedByGame = false;  // MovePosition/MoveRotation since the last step: a move, not a teleport
};

// A body drawn at its in-between pose this frame, and the local pose to put back after.
struct RenderPose {
  BodySlot* body = nullptr;
  Vec3 position{0.0f};
  Quat rotation = QuatIdentity();
  Vec3 savedLocalPosition{0.0f};
  Quat savedLocalRotation = QuatIdentity();
};

// One touching pair of colliders in a step, lower id first.
struct PairRecord {
  uint64_t idA = 0, idB = 0;
  ColliderSlot* a = nullptr;
  ColliderSlot* b = nullptr;
  bool trigger = false;
  int contactCount = 0;
  Vec3 points[Collision::kMaxContacts];
  Vec3 normals[Collision::kMaxContacts];  // towards a
  float separations[Collision::kMaxContacts];
  float impulse = 0.0f;
  bool operator<(const PairRecord& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
  bool SameKey(const PairRecord& o) const { return idA == o.idA && idB == o.idB; }
};

// A receiver that had not started when its pair began: it hears the enter once it has.
struct PendingEnter {
  uint64_t idA = 0, idB = 0;  // the pair
  uint64_t component = 0;     // the receiver's instance id
};

struct PairKey {
  uint64_t a, b;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

}  // namespace physics_internal

class PhysicsWorld final : public EngineSystem {
 public:
  using ColliderSlot = physics_internal::ColliderSlot;
  using BodySlot = physics_internal::BodySlot;
  using Handle = physics_internal::Handle;
  using ShapeKey = physics_internal::ShapeKey;

  static PhysicsWorld& Get();
  ~PhysicsWorld() override;

  void PhysicsStep(float dt) override;
  void BeforeRender() override;
  void AfterRender() override;
  void OnWorldReset() override;

  // Registration (from OnEnable/OnDisable).
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  void Forget(Collider* c);  // destroyed: drop its ignored pairs

  // Takes pending registrations in and rebuilds changed bodies.
  void Flush();
  // Flush, then every moved transform, changed layer or changed shape.
  void SyncAll();

  // Body state (slot may be null: the body is not in the world).
  void ApplyFlags(Rigidbody* rb);
  void ApplyMass(Rigidbody* rb);
  void ApplyDamping(Rigidbody* rb);
  // Snap: a teleport (drawn at the new pose at once); otherwise a move, drawn in between.
  void Teleport(Rigidbody* rb, bool snapPosition, bool snapRotation);
  void MarkMoved(Rigidbody* rb);
  void SetInterpolate(Rigidbody* rb, bool on);
  // The pose the body is drawn at this frame (physics_interpolation.cpp).
  bool InterpolatedPose(const Rigidbody* rb, Vec3& position, Quat& rotation) const;
  btRigidBody* BulletBody(const Rigidbody* rb) const;
  Vec3 CenterOfMass(const Rigidbody* rb);
  Rigidbody* AttachedBody(const Collider* c) const;

  void SetGravity(const Vec3& g);
  Vec3 gravity() const { return gravity_; }

  // Pairs and the collision matrix.
  void IgnoreCollision(Collider* a, Collider* b, bool ignore);
  bool IsIgnored(const Collider* a, const Collider* b) const;
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool LayersCollide(int a, int b) const { return (layerMatrix_[a & 31] & (1u << (b & 31))) != 0; }
  bool FilterPair(const Handle* h0, const Handle* h1) const;

  // Queries (physics_queries.cpp).
  int RayHits(const Vec3& from, const Vec3& dir, float distance, uint32_t mask, bool triggers, bool nearestOnly,
              std::vector<RaycastHit>& out);
  int Overlap(const Vec3& center, float radius, uint32_t mask, bool triggers, std::vector<Collider*>& out);
  bool SphereSweep(const Vec3& from, const Vec3& dir, float radius, float distance, uint32_t mask, bool triggers,
                   RaycastHit& hit);

  // The collider a Bullet object and compound child index stand for (null: none or gone).
  ColliderSlot* Resolve(const btCollisionObject* object, int childIndex) const;
  // The world pose of a registered collider's shape, as the physics world has it.
  WorldShape SlotShape(const ColliderSlot* s) const;
  const std::vector<ColliderSlot*>& colliders() const { return colliders_; }

  // Steps taken since start-up (tests).
  uint64_t stepCount() const { return steps_; }

 private:
  PhysicsWorld();
  void CreateWorld();
  void DestroyWorld();

  // A slot for a collider (or body) coming in: a free one, else a new one. A free collider slot
  // whose shape was built from the same designer values is preferred, so its shape serves again.
  ColliderSlot* TakeColliderSlot(const Collider* c);
  BodySlot* TakeBodySlot();
  // A purged slot back to its fresh state, keeping what Bullet objects it holds.
  static void Renew(ColliderSlot* s);
  static void Renew(BodySlot* b);
  void TakeInCollider(ColliderSlot* s);
  void ReleaseCollider(ColliderSlot* s);
  void TakeInBody(BodySlot* b);
  void RebuildBody(BodySlot* b);
  void AddBodyToWorld(BodySlot* b);
  void RemoveBodyFromWorld(BodySlot* b);
  void DetachParts(BodySlot* b);
  void BuildShape(ColliderSlot* s, const WorldShape& scaled);
  // Builds the shape unless the slot's shape came from the same designer values.
  void EnsureShape(ColliderSlot* s, const ShapeKey& key, const WorldShape& scaled);
  void PlaceStandalone(ColliderSlot* s, const WorldShape& world);
  void RefreshFlags(ColliderSlot* s);
  void SyncCollider(ColliderSlot* s);
  // Places a collider riding on a body where the body's transform now puts it.
  void FollowBody(ColliderSlot* s);
  // Wakes the sleeping dynamic bodies whose boxes meet this one (what rested on a collider that
  // moved or went away).
  void WakeBodiesIn(const btVector3& lo, const btVector3& hi);
  void WakeBodiesOn(const btCollisionObject* o);
  // Boxes of teleported bodies and their triggers are worked out when a query needs them, or by
  // the step (which does it for every awake object anyway), not at every teleport.
  void MarkAabbStale(Handle* h);
  void RefreshAabbs();
  void RefreshAabbsOfSleepers();
  btCollisionObject* LiveObject(Handle* h) const;
  void SyncBody(BodySlot* b, float dt);
  void Revive(BodySlot* b);
  void WriteBack();
  void PurgeDead();
  // physics_interpolation.cpp
  void RecordPoses();
  bool InBetween(const BodySlot* b, float progress, Vec3& position, Quat& rotation) const;

  // physics_contacts.cpp
  void GatherPairs();
  void DeliverEvents();
  void DeliverOne(const physics_internal::PairRecord& pair, int phase);
  bool TakePendingEnter(const physics_internal::PairRecord& pair, const Component* c);
  void NotePendingEnter(const physics_internal::PairRecord& pair, const Component* c);
  void DropStalePendingEnters();
  // physics_debug_view.cpp: the outline drawer, created while Physics::debugDraw is on.
  void EnsureDebugView();

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btOverlapFilterCallback> filter_;

  std::vector<ColliderSlot*> colliders_;   // registered, in registration order
  std::vector<BodySlot*> bodies_;
  std::vector<ColliderSlot*> pendingColliders_;
  std::vector<BodySlot*> pendingBodies_;
  std::vector<BodySlot*> dirtyBodies_;
  std::vector<ColliderSlot*> deadColliders_;  // unregistered; freed when no pair names them
  std::vector<BodySlot*> deadBodies_;
  std::vector<ColliderSlot*> freeColliders_;  // purged, kept with their Bullet object and shape
  std::vector<BodySlot*> freeBodies_;         // purged, kept with their Bullet body and compound
  // Shapes a reused slot gave up for another collider's, kept for the next collider built from
  // the same values: colliders of a few kinds switching off and on then build no shapes.
  struct SpareShape {
    physics_internal::ShapeKey key;
    WorldShape local;
    std::unique_ptr<btCollisionShape> shape;
  };
  static constexpr size_t kMaxSpareShapes = 256;
  std::vector<SpareShape> spareShapes_;
  std::vector<Collider*> scratchColliders_;
  std::vector<physics_internal::RenderPose> renderPoses_;
  std::vector<Handle*> staleAabbs_;  // bodies drawn in between this frame

  std::vector<physics_internal::PairRecord> pairs_, previousPairs_;
  std::vector<physics_internal::PendingEnter> pendingEnters_;
  std::unordered_set<physics_internal::PairKey, physics_internal::PairKeyHash> ignored_;
  uint32_t layerMatrix_[32];
  Vec3 gravity_{0.0f, -9.81f, 0.0f};
  float lastStep_ = 0.02f;
  uint64_t steps_ = 0;
  int delivering_ = 0;
  bool matrixChanged_ = false;
};

}  // namespace eng

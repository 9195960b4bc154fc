// Ray, sphere-overlap and sphere-sweep queries. Bullet finds the candidates; the layer, trigger
// and start-point rules are ours, and results are sorted so that they never depend on Bullet's
// internal order.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

using namespace physics_internal;

namespace {

bool Accepts(const ColliderSlot* s, uint32_t mask, bool triggers) {
  // The layer first: most candidates of a masked query fall there.
  if (!s || !s->collider || (mask & LayerMask::Bit(s->gameObject->layer)) == 0) return false;
  return triggers || !s->collider->isTrigger;
}

// Broadphase candidates: a standalone collider must pass the rules; a body's parts are tested one
// by one when Bullet reports which part it hit.
bool IsCandidate(const btBroadphaseProxy* proxy, uint32_t mask, bool triggers) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* h = static_cast<const Handle*>(o->getUserPointer());
  if (!h) return false;
  if (h->kind == Handle::Kind::Collider) return Accepts(static_cast<const ColliderSlot*>(h), mask, triggers);
  // A body passes whatever its layer, since its parts may sit on objects with different layers and
  // trigger settings.
  return true;
}

// The colliders a broadphase entry stands for: itself, or every part of a body.
template <class Fn>
void EachCollider(const btBroadphaseProxy* proxy, Fn&& fn) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const auto* h = static_cast<const Handle*>(o->getUserPointer());
  if (!h) return;
  if (h->kind == Handle::Kind::Collider) fn(static_cast<const ColliderSlot*>(h));
  else for (const ColliderSlot* s : static_cast<const BodySlot*>(h)->parts) fn(s);
}

// The instance id breaks ties, so two hits at distance 4 sort the same way whatever order the tree
// reported them in.
bool HitOrder(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->GetInstanceID() < b.collider->GetInstanceID();
}

// Rays are tested against the shapes themselves (exact, and much cheaper than a convex cast per
// candidate): Bullet's tree only supplies the candidates.
class RayCollector final : public btBroadphaseRayCallback {
 public:
  // With `nearest` set, `out` holds at most one hit, the best so far; otherwise it gathers hits
  // unsorted and the caller sorts them. It must be empty at the start, because its first entry
  // limits the reach.
  RayCollector(const PhysicsWorld& world, const Vec3& from, const Vec3& dir, float length, uint32_t mask, bool triggers,
               bool nearest, std::vector<RaycastHit>& out)
      : world_(world), from_(from), dir_(dir), length_(length), mask_(mask), triggers_(triggers), nearest_(nearest), out_(out) {
    for (int i = 0; i < 3; ++i) {
      // Bullet's box test reads these base class fields, so they must be filled in before rayTest.
      // A zero component gets a huge inverse instead of a division by zero: (0, -1, 0) gives
      // (large, -1, large), with only the y sign set.
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    EachCollider(proxy, [this](const ColliderSlot* s) { Test(s); });
    return true;
  }

 private:
  void Test(const ColliderSlot* s) {
    if (!Accepts(s, mask_, triggers_)) return;
    // A hit already found shortens the test: after one at 4, a ray of length 100 looks no further
    // than 4 in the remaining shapes.
    const float reach = nearest_ && !out_.empty() ? out_[0].distance : length_;
    float t = 0.0f;
    Vec3 n(0.0f);
    if (!world_.SlotShape(s).Raycast(from_, dir_, reach, t, n)) return;
    RaycastHit hit;
    hit.distance = t;
    hit.point = from_ + dir_ * t;
    hit.normal = n;
    hit.collider = s->collider;
    if (!nearest_) {
      out_.push_back(hit);
    } else if (out_.empty()) {
      out_.push_back(hit);
    } else if (HitOrder(hit, out_[0])) {
      out_[0] = hit;
    }
  }

  const PhysicsWorld& world_;
  Vec3 from_, dir_;
  float length_;
  uint32_t mask_;
  bool triggers_, nearest_;
  std::vector<RaycastHit>& out_;
};

// The tree reports what touches the query's bounding box, which is more than the sphere covers, so
// each candidate's own shape is tested before it is kept.
class OverlapCollector final : public btBroadphaseAabbCallback {
 public:
  OverlapCollector(const PhysicsWorld& world, const Vec3& c, float r, uint32_t mask, bool triggers, std::vector<Collider*>& out)
      : world_(world), c_(c), r_(r), mask_(mask), triggers_(triggers), out_(out) {}

  bool process(const btBroadphaseProxy* proxy) override {
    EachCollider(proxy, [this](const ColliderSlot* s) { Test(s); });
    return true;
  }

 private:
  void Test(const ColliderSlot* s) {
    if (Accepts(s, mask_, triggers_) && world_.SlotShape(s).OverlapsSphere(c_, r_)) out_.push_back(s->collider);
  }
  const PhysicsWorld& world_;
  Vec3 c_;
  float r_;
  uint32_t mask_;
  bool triggers_;
  std::vector<Collider*>& out_;
};

// Keeps the best hit of a sphere sweep. Fractions run from 0 at the start to 1 at the end of the
// sweep; returning m_closestHitFraction unchanged tells Bullet that a hit was turned down, so a
// rejected collider does not hide one further along.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(const PhysicsWorld& world, const Vec3& from, float radius, uint32_t mask, bool triggers)
      : world_(world), from_(from), radius_(radius), mask_(mask), triggers_(triggers) {
    m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
    m_collisionFilterMask = btBroadphaseProxy::AllFilter;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return IsCandidate(proxy, mask_, triggers_); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // Bullet gives the child index of a compound here. Without it, -1 still resolves a standalone
    // collider or a single-part body, while a body of several parts resolves to null and is
    // refused by Accepts.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    const ColliderSlot* s = world_.Resolve(r.m_hitCollisionObject, child);
    if (!Accepts(s, mask_, triggers_)) return m_closestHitFraction;
    // A sweep does not report what the sphere already overlaps where it starts.
    if (world_.SlotShape(s).OverlapsSphere(from_, radius_)) return m_closestHitFraction;
    // The first accepted hit is taken even at fraction 1. After that a hit must be nearer, or
    // equally near with a lower id: at 0.5 each, id 7 replaces id 9.
    if (hit && (r.m_hitFraction > m_closestHitFraction ||
                (r.m_hitFraction == m_closestHitFraction && s->id > hitId)))
      return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit = s;
    hitId = s->id;
    fraction = r.m_hitFraction;
    // Despite its name, this point is in world space for a convex sweep; only the normal may need
    // turning.
    point = FromBt(r.m_hitPointLocal);
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    normal = Normalize(FromBt(n));
    return r.m_hitFraction;
  }

  const ColliderSlot* hit = nullptr;
  uint64_t hitId = 0;
  float fraction = 1.0f;
  Vec3 point{0.0f}, normal{0.0f};

 private:
  const PhysicsWorld& world_;
  Vec3 from_;
  float radius_;
  uint32_t mask_;
  bool triggers_;
};

}  // namespace

int PhysicsWorld::RayHits(const Vec3& from, const Vec3& dir, float distance, uint32_t mask, bool triggers, bool nearestOnly,
                          std::vector<RaycastHit>& out) {
  out.clear();
  distance = std::min(distance, Physics::kMaxRayDistance);
  if (!(distance > 0.0f) || dir == Vec3(0.0f)) return 0;
  Flush();
  RefreshAabbs();
  const Vec3 to = from + dir * distance;
  RayCollector collector(*this, from, dir, distance, mask, triggers, nearestOnly, out);
  broadphase_->rayTest(ToBt(from), ToBt(to), collector);
  if (out.size() > 1) std::sort(out.begin(), out.end(), HitOrder);
  return static_cast<int>(out.size());
}

int PhysicsWorld::Overlap(const Vec3& center, float radius, uint32_t mask, bool triggers, std::vector<Collider*>& out) {
  out.clear();
  if (!(radius >= 0.0f)) return 0;
  Flush();
  RefreshAabbs();
  OverlapCollector collector(*this, center, radius, mask, triggers, out);
  broadphase_->aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), collector);
  std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return static_cast<int>(out.size());
}

bool PhysicsWorld::SphereSweep(const Vec3& from, const Vec3& dir, float radius, float distance, uint32_t mask, bool triggers,
                               RaycastHit& hit) {
  distance = std::min(distance, Physics::kMaxRayDistance);
  if (!(distance > 0.0f) || !(radius > 0.0f) || dir == Vec3(0.0f)) return false;
  Flush();
  RefreshAabbs();
  btSphereShape sphere(radius);
  const Vec3 to = from + dir * distance;
  btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(to));
  SweepCollector collector(*this, from, radius, mask, triggers);
  world_->convexSweepTest(&sphere, a, b, collector);
  if (!collector.hit) return false;
  hit.collider = collector.hit->collider;
  hit.distance = collector.fraction * distance;
  hit.point = collector.point;
  hit.normal = collector.normal;
  return true;
}

}  // namespace eng

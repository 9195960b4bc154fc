// Pairs: which colliders may meet (layers, the collision matrix, ignored pairs), and the contacts
// and triggers of a step, whose touching pairs, compared with the previous step's, become enter,
// stay and exit callbacks.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

using namespace physics_internal;

namespace {

// Resting contacts hover around zero distance; a little slack keeps them from flickering.
constexpr float kContactSlop = 0.01f;

enum Phase { kEnter, kStay, kExit };

void MergeContacts(PairRecord& into, const PairRecord& from) {
  for (int i = 0; i < from.contactCount && into.contactCount < Collision::kMaxContacts; ++i) {
    into.points[into.contactCount] = from.points[i];
    into.normals[into.contactCount] = from.normals[i];
    into.separations[into.contactCount] = from.separations[i];
    into.contactCount++;
  }
  into.impulse += from.impulse;
}

}  // namespace

// ---- which pairs may meet ---------------------------------------------------------------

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
    s->ignores = true;
    if (s->inCompound && s->body) s->body->ignores = true;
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
  if (ignored_.empty() || !h0->ignores || !h1->ignores) return true;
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
// ---- the pairs of a step ----------------------------------------------------------------

void PhysicsWorld::GatherPairs() {
  pairs_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Only a body of several parts needs the part named by each contact point.
    auto multiPart = [](const btCollisionObject* o) {
      const auto* h = static_cast<const Handle*>(o->getUserPointer());
      return h && h->kind == Handle::Kind::Body && !static_cast<const BodySlot*>(h)->single;
    };
    const bool perPoint = multiPart(o0) || multiPart(o1);
    ColliderSlot* fixed0 = perPoint ? nullptr : Resolve(o0, -1);
    ColliderSlot* fixed1 = perPoint ? nullptr : Resolve(o1, -1);
    if (!perPoint && (!fixed0 || !fixed1)) continue;
    const size_t first = pairs_.size();
    for (int j = 0; j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      ColliderSlot* s0 = perPoint ? Resolve(o0, pt.m_index0) : fixed0;
      ColliderSlot* s1 = perPoint ? Resolve(o1, pt.m_index1) : fixed1;
      if (!s0 || !s1 || s0 == s1) continue;
      const bool trigger = s0->collider->isTrigger || s1->collider->isTrigger;
      if (pt.getDistance() > (trigger ? 0.0f : kContactSlop)) continue;
      if (s0->ignores && s1->ignores && IsIgnored(s0->collider, s1->collider)) continue;
      const bool swap = s1->id < s0->id;
      ColliderSlot* a = swap ? s1 : s0;
      ColliderSlot* b = swap ? s0 : s1;
      PairRecord* rec = nullptr;
      for (size_t k = first; k < pairs_.size(); ++k)
        if (pairs_[k].a == a && pairs_[k].b == b) rec = &pairs_[k];
      if (!rec) {
        pairs_.emplace_back();
        rec = &pairs_.back();
        rec->a = a;
        rec->b = b;
        rec->idA = a->id;
        rec->idB = b->id;
        rec->trigger = trigger;
      }
      if (rec->contactCount < Collision::kMaxContacts) {
        // Bullet's normal points from body 1 towards body 0.
        Vec3 normal = FromBt(pt.m_normalWorldOnB);
        rec->normals[rec->contactCount] = swap ? -normal : normal;
        rec->points[rec->contactCount] = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
        rec->separations[rec->contactCount] = pt.getDistance();
        rec->contactCount++;
      }
      rec->impulse += pt.getAppliedImpulse();
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
  // A compound pair can come in several manifolds: one record per collider pair.
  size_t out = 0;
  for (size_t i = 0; i < pairs_.size(); ++i) {
    if (out > 0 && pairs_[out - 1].SameKey(pairs_[i])) {
      MergeContacts(pairs_[out - 1], pairs_[i]);
      continue;
    }
    if (out != i) pairs_[out] = pairs_[i];
    out++;
  }
  pairs_.resize(out);
}

void PhysicsWorld::DeliverEvents() {
  delivering_++;
  size_t i = 0, j = 0;
  const size_t np = previousPairs_.size(), nc = pairs_.size();
  while (i < np || j < nc) {
    if (j < nc && (i >= np || pairs_[j] < previousPairs_[i])) {
      DeliverOne(pairs_[j++], kEnter);
    } else if (i < np && (j >= nc || previousPairs_[i] < pairs_[j])) {
      DeliverOne(previousPairs_[i++], kExit);
    } else {
      // The same pair on both steps; a pair that switched between trigger and contact starts over.
      if (previousPairs_[i].trigger != pairs_[j].trigger) {
        DeliverOne(previousPairs_[i], kExit);
        DeliverOne(pairs_[j], kEnter);
      } else {
        DeliverOne(pairs_[j], kStay);
      }
      ++i;
      ++j;
    }
  }
  delivering_--;
  if (!pendingEnters_.empty()) DropStalePendingEnters();
}

// A receiver made during a fixed step (in FixedUpdate, or in a callback when the frame runs
// another step) has not started when its first pair begins. It is noted, and once it has started
// the pair's next delivery is its enter instead of a stay, so that it never hears a stay or exit
// of a pair it did not enter.
void PhysicsWorld::NotePendingEnter(const PairRecord& pair, const Component* c) {
  const uint64_t id = c->GetInstanceID();
  for (const PendingEnter& e : pendingEnters_)
    if (e.idA == pair.idA && e.idB == pair.idB && e.component == id) return;
  pendingEnters_.push_back(PendingEnter{pair.idA, pair.idB, id});
}

bool PhysicsWorld::TakePendingEnter(const PairRecord& pair, const Component* c) {
  const uint64_t id = c->GetInstanceID();
  for (size_t i = 0; i < pendingEnters_.size(); ++i) {
    const PendingEnter& e = pendingEnters_[i];
    if (e.idA != pair.idA || e.idB != pair.idB || e.component != id) continue;
    pendingEnters_[i] = pendingEnters_.back();
    pendingEnters_.pop_back();
    return true;
  }
  return false;
}

void PhysicsWorld::DropStalePendingEnters() {
  // Pairs that ended (or whose collider went) before their receiver started.
  std::erase_if(pendingEnters_, [this](const PendingEnter& e) {
    PairRecord key;
    key.idA = e.idA;
    key.idB = e.idB;
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
    return it == pairs_.end() || !it->SameKey(key);
  });
}

void PhysicsWorld::DeliverOne(const PairRecord& pair, int phase) {
  for (int side = 0; side < 2; ++side) {
    // Re-read every time: a callback may have disabled or destroyed either collider.
    ColliderSlot* self = side == 0 ? pair.a : pair.b;
    ColliderSlot* other = side == 0 ? pair.b : pair.a;
    Collider* selfCollider = self->collider;
    Collider* otherCollider = other->collider;
    if (!selfCollider || !otherCollider) return;
    if (selfCollider->IsMarkedForDestroy() || !selfCollider->isActiveAndEnabled()) continue;

    // Built for the first component that takes it, once per side.
    Collision collision;
    bool built = false;
    auto build = [&] {
      if (built) return;
      built = true;
      collision.collider = otherCollider;
      collision.rigidbody = other->body ? other->body->rb : nullptr;
      // Velocities from before the solver: after it, a body that just landed reads as still.
      auto velocityOf = [](const ColliderSlot* s) {
        if (!s->body || !s->body->body) return Vec3(0.0f);
        return s->body->rb && s->body->rb->isKinematic() ? FromBt(s->body->body->getLinearVelocity()) : s->body->preStepVelocity;
      };
      collision.relativeVelocity = velocityOf(other) - velocityOf(self);
      collision.contactCount = pair.contactCount;
      const float sign = side == 0 ? 1.0f : -1.0f;
      Vec3 meanNormal(0.0f);
      for (int k = 0; k < pair.contactCount; ++k) {
        ContactPoint& cp = collision.contacts[k];
        cp.point = pair.points[k];
        cp.normal = pair.normals[k] * sign;
        cp.separation = pair.separations[k];
        cp.thisCollider = selfCollider;
        cp.otherCollider = otherCollider;
        meanNormal += cp.normal;
      }
      collision.impulse = Normalize(meanNormal) * pair.impulse;
    };

    // The collider's object, then the body's object when the collider sits on a child of it.
    GameObject* receivers[2] = {selfCollider->gameObject(), nullptr};
    if (self->body && self->body->rb && self->body->rb->gameObject() != receivers[0])
      receivers[1] = self->body->rb->gameObject();
    // The transform, the collider and the body are engine parts that listen to nothing: skipping
    // them spares building the collision for scenery no script listens on.
    const Component* selfBody = self->body ? self->body->rb : nullptr;
    for (GameObject* go : receivers) {
      if (!go) continue;
      const Component* skip = go->transform();
      for (size_t k = 0; k < go->componentCount(); ++k) {
        if (go->IsMarkedForDestroy() || !go->activeInHierarchy()) break;
        if (!other->collider) return;
        Component* c = go->componentAt(k);
        if (c == skip || c == selfCollider || c == selfBody || c->IsMarkedForDestroy() || !c->isActiveAndEnabled()) continue;
        if (!c->hasStarted()) {
          if (phase == kEnter) NotePendingEnter(pair, c);
          continue;
        }
        int heard = phase;
        if (!pendingEnters_.empty() && TakePendingEnter(pair, c)) {
          if (phase == kExit) continue;
          heard = kEnter;
        }
        if (pair.trigger) {
          if (heard == kEnter) c->OnTriggerEnter(otherCollider);
          else if (heard == kStay) c->OnTriggerStay(otherCollider);
          else c->OnTriggerExit(otherCollider);
        } else {
          build();
          if (heard == kEnter) c->OnCollisionEnter(collision);
          else if (heard == kStay) c->OnCollisionStay(collision);
          else c->OnCollisionExit(collision);
        }
      }
    }
  }
}

}  // namespace eng

#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

// slot_ and everIgnored_ keep their defaults, so a copy does not share the original's place in the
// physics world.
Collider::Collider(const Collider& other)
    : Component(other), center(other.center), isTrigger(other.isTrigger), type_(other.type_) {}

Collider::~Collider() = default;

WorldShape Collider::ComputeWorldShape(Vec3* scaleOut) const {
  WorldShape s;
  LocalShape(s);
  const Transform* t = transform();
  Vec3 scale = glm::abs(t->lossyScale());
  s.ApplyScale(scale);
  // A root object needs no matrix: its local pose is its world pose.
  s.position = t->parent() ? t->TransformPoint(center) : t->localPosition + t->localRotation * (center * t->localScale);
  s.rotation = t->rotation();
  if (scaleOut) *scaleOut = scale;
  return s;
}

WorldShape Collider::worldShape() const { return ComputeWorldShape(nullptr); }

Bounds Collider::bounds() const { return worldShape().bounds(); }

Rigidbody* Collider::attachedRigidbody() const {
  // A settled slot answers directly, with no body meaning static; otherwise the world has to look
  // the body up.
  if (slot_ && !slot_->pending) return slot_->body ? slot_->body->rb : nullptr;
  return PhysicsWorld::Get().AttachedBody(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Unregister(this); }
void Collider::OnDestroy() {
  PhysicsWorld::Get().Unregister(this);
  PhysicsWorld::Get().Forget(this);
}

void BoxCollider::LocalShape(WorldShape& out) const {
  out.type = ShapeType::Box;
  out.halfExtents = glm::abs(size) * 0.5f;
}

void SphereCollider::LocalShape(WorldShape& out) const {
  out.type = ShapeType::Sphere;
  out.radius = std::max(radius, 0.0f);
}

void CapsuleCollider::LocalShape(WorldShape& out) const {
  out.type = ShapeType::Capsule;
  out.radius = std::max(radius, 0.0f);
  out.axis = direction >= 0 && direction <= 2 ? direction : 1;
  // Height 2 with radius 0.5 gives 1 - 0.5 = 0.5. A height below twice the radius clamps to 0,
  // which leaves a sphere.
  out.halfSegment = std::max(height * 0.5f - out.radius, 0.0f);
}

}  // namespace eng

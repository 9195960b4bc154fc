// Colliders: box, sphere and capsule shapes placed on an object, in its local space (the object's
// scale applies). A collider under a Rigidbody (on the body's object or a child of it) moves with
// that body, and several of them form one compound body; a collider without a body is static.
//
// Trigger colliders take part in no contacts; they report OnTriggerEnter/Stay/Exit instead, when
// at least one side has a body (a kinematic one counts). A disabled collider, or one on an inactive
// object, has no contacts or triggers and is not seen by queries.
//
// Layers: a body meets others on its own object's layer (its child colliders included); queries
// look at each collider's own object's layer.
//
// Designer values (center, size, radius, height, direction, isTrigger) may change at run time; the
// physics world picks the change up at its next step. A child collider's place relative to its
// body is taken when the body is (re)built, so move child colliders by rebuilding, not every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collider_shape.h"
#include "engine/render/bounds.h"

namespace eng {

class Rigidbody;
namespace physics_internal {
struct ColliderSlot;
}

class Collider : public Component {
 public:
  Collider(const Collider& other);
  ~Collider() override;

  Vec3 center{0.0f};  // in the object's local space
  bool isTrigger = false;

  ShapeType shapeType() const { return type_; }
  // The world axis-aligned box around the collider, from its transform as it is now.
  Bounds bounds() const;
  // The shape in world space, from its transform as it is now.
  WorldShape worldShape() const;
  // The body this collider moves with (null: static): the nearest Rigidbody in the world on this
  // object or above it.
  Rigidbody* attachedRigidbody() const;
  // As worldShape(), also giving the object's absolute scale.
  WorldShape ComputeWorldShape(Vec3* scaleOut) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit Collider(ShapeType type) : type_(type) {}
  // The shape in the object's local space, before the object's scale.
  virtual void LocalShape(WorldShape& out) const = 0;

 private:
  friend class PhysicsWorld;
  ShapeType type_;
  physics_internal::ColliderSlot* slot_ = nullptr;
  bool everIgnored_ = false;  // named in an IgnoreCollision pair
};

class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(ShapeType::Box) {}
  Vec3 size{1.0f};

 protected:
  void LocalShape(WorldShape& out) const override;
};

class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(ShapeType::Sphere) {}
  float radius = 0.5f;

 protected:
  void LocalShape(WorldShape& out) const override;
};

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() : Collider(ShapeType::Capsule) {}
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // axis: 0 = x, 1 = y, 2 = z

 protected:
  void LocalShape(WorldShape& out) const override;
};

}  // namespace eng

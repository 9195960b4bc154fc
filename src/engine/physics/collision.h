// What physics callbacks and queries hand to game code: contacts, collisions and ray hits.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How AddForce and AddTorque read their vector.
enum class ForceMode : uint8_t {
  Force,           // newtons, applied over the next step (mass matters)
  Acceleration,    // metres per second squared over the next step (mass does not matter)
  Impulse,         // newton seconds, at once: velocity += v / mass
  VelocityChange,  // at once: velocity += v, whatever the mass
};

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction : uint8_t { Collide, Ignore };

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};        // points from the other collider towards the receiver
  float separation = 0.0f;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Sent with OnCollisionEnter/Stay/Exit; describes the other side. Valid during the call only.
struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body (null for a static collider)
  Vec3 relativeVelocity{0.0f};     // the other's velocity minus the receiver's
  Vec3 impulse{0.0f};              // total impulse the solver applied at the contacts this step
  int contactCount = 0;
  ContactPoint contacts[kMaxContacts];

  GameObject* gameObject() const;  // the other collider's object
  Transform* transform() const;
  const ContactPoint& GetContact(int index) const { return contacts[index < 0 ? 0 : (index < contactCount ? index : 0)]; }
};

struct RaycastHit {
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace eng

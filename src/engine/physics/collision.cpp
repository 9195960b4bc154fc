/*
 * Follows the collider pointer of a collision or ray hit to its object, transform or body. A
 * result without a collider gives null; otherwise the collider must still be alive.
 */
#include "engine/physics/collision.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace eng {

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }

}  // namespace eng

#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

using physics_internal::FromBt;
using physics_internal::IsFinite;
using physics_internal::ToBt;

namespace {

// A body's velocity can only be changed along the axes its constraints leave free.
btVector3 Masked(const btVector3& v, const btVector3& factor) { return v * factor; }

std::string Describe(const Vec3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Refuses a write the simulation cannot use, naming the object in the error.
bool Usable(const Rigidbody* rb, const char* what, const Vec3& v) {
  if (IsFinite(v)) return true;
  Log::Error(std::string("Rigidbody: refused a ") + what + " that is not a finite number " + Describe(v), rb);
  return false;
}

bool Usable(const Rigidbody* rb, const char* what, const Quat& q) {
  if (IsFinite(q) && glm::dot(q, q) > 1e-12f) return true;
  Log::Error(std::string("Rigidbody: refused a ") + what + " that is not a usable rotation", rb);
  return false;
}

// In doubles: the length of a finite but huge vector overflows a float.
Vec3 ClampLength(const Vec3& v, double limit) {
  const double x = v.x, y = v.y, z = v.z;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (length <= limit) return v;
  const double k = limit / length;
  return Vec3(static_cast<float>(x * k), static_cast<float>(y * k), static_cast<float>(z * k));
}

Vec3 ClampSpeed(const Vec3& v) { return ClampLength(v, Rigidbody::kMaxSpeed); }

}  // namespace

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      constraints_(o.constraints_),
      kinematic_(o.kinematic_),
      useGravity_(o.useGravity_),
      detectCollisions_(o.detectCollisions_),
      interpolation_(o.interpolation_),
      pendingVelocity_(o.velocity()),
      pendingAngularVelocity_(o.angularVelocity()) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get().Register(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Unregister(this); }

void Rigidbody::SetMass(float kilograms) {
  // The floor keeps the mass above zero, since AddForce divides an impulse by it.
  mass_ = std::max(kilograms, 1e-6f);
  PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  PhysicsWorld::Get().ApplyFlags(this);
}

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  PhysicsWorld::Get().ApplyFlags(this);
}

void Rigidbody::SetDetectCollisions(bool on) {
  if (detectCollisions_ == on) return;
  detectCollisions_ = on;
  PhysicsWorld::Get().ApplyFlags(this);
}

void Rigidbody::SetDrag(float d) {
  drag_ = std::max(d, 0.0f);
  PhysicsWorld::Get().ApplyDamping(this);
}

void Rigidbody::SetAngularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  PhysicsWorld::Get().ApplyDamping(this);
}

// Only the cap is stored here; the current spin is not rewritten. SetAngularVelocity applies the
// cap to later writes.
void Rigidbody::SetMaxAngularVelocity(float w) { maxAngularVelocity_ = std::max(w, 0.0f); }

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  PhysicsWorld::Get().ApplyFlags(this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
  // All three rotation bits are cleared first and the position bits are kept. Unfreezing therefore
  // also drops a single-axis freeze: FreezePositionX with FreezeRotationY (2 | 32) becomes 2.
  uint32_t bits = static_cast<uint32_t>(constraints_) & ~static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  if (freeze) bits |= static_cast<uint32_t>(RigidbodyConstraints::FreezeRotation);
  SetConstraints(static_cast<RigidbodyConstraints>(bits));
}

Vec3 Rigidbody::velocity() const {
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  return b ? FromBt(b->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& given) {
  if (!Usable(this, "velocity", given)) return;
  const Vec3 v = ClampSpeed(given);
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  if (!b || kinematic_) {
    pendingVelocity_ = v;
    return;
  }
  b->setLinearVelocity(Masked(ToBt(v), b->getLinearFactor()));
  // Writing zero into a sleeping body leaves it asleep (a still character stays at rest).
  if (v != Vec3(0.0f)) b->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  return b ? FromBt(b->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (!Usable(this, "spin", w)) return;
  Vec3 capped = w;
  float len = glm::length(w);
  if (len > maxAngularVelocity_ && len > 0.0f) capped = w * (maxAngularVelocity_ / len);
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  if (!b || kinematic_) {
    pendingAngularVelocity_ = capped;
    return;
  }
  b->setAngularVelocity(Masked(ToBt(capped), b->getAngularFactor()));
  if (capped != Vec3(0.0f)) b->activate(true);
}

Vec3 Rigidbody::position() const { return transform()->position(); }
Quat Rigidbody::rotation() const { return transform()->rotation(); }

void Rigidbody::SetPosition(const Vec3& world) {
  if (!Usable(this, "position", world)) return;
  transform()->SetPosition(world);
  PhysicsWorld::Get().Teleport(this, true, false);
}

void Rigidbody::SetRotation(const Quat& world) {
  if (!Usable(this, "rotation", world)) return;
  transform()->SetRotation(glm::normalize(world));
  PhysicsWorld::Get().Teleport(this, false, true);
}

void Rigidbody::MovePosition(const Vec3& world) {
  if (!Usable(this, "position", world)) return;
  transform()->SetPosition(world);
  PhysicsWorld::Get().MarkMoved(this);
}

void Rigidbody::MoveRotation(const Quat& world) {
  if (!Usable(this, "rotation", world)) return;
  transform()->SetRotation(glm::normalize(world));
  PhysicsWorld::Get().MarkMoved(this);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
  interpolation_ = mode;
  PhysicsWorld::Get().SetInterpolate(this, mode == RigidbodyInterpolation::Interpolate);
}

Vec3 Rigidbody::renderPosition() const {
  Vec3 p;
  Quat q;
  return PhysicsWorld::Get().InterpolatedPose(this, p, q) ? p : transform()->position();
}

Quat Rigidbody::renderRotation() const {
  Vec3 p;
  Quat q;
  return PhysicsWorld::Get().InterpolatedPose(this, p, q) ? q : transform()->rotation();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (kinematic_ || force == Vec3(0.0f) || !Usable(this, "force", force)) return;
  PhysicsWorld::Get().Flush();
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  const float m = std::max(mass_, 1e-6f);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      if (!b) return;  // a force acts over a step; a body not in the world has none
      // Over one step no force adds more than the speed limit.
      const float step = Time::fixedDeltaTime > 0.0f ? Time::fixedDeltaTime : 0.02f;
      const float scale = mode == ForceMode::Force ? 1.0f : m;
      const Vec3 f = ClampLength(force, static_cast<double>(kMaxSpeed) * m / step / scale) * scale;
      b->applyCentralForce(ToBt(f));
      b->activate(true);
      return;
    }
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      Vec3 dv = mode == ForceMode::Impulse ? force / m : force;
      SetVelocity(velocity() + dv);
      return;
    }
  }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (kinematic_ || torque == Vec3(0.0f) || !Usable(this, "torque", torque)) return;
  PhysicsWorld::Get().Flush();
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      if (!b) return;
      btVector3 t = ToBt(torque);
      // Acceleration ignores the inertia: turn it into the torque that gives that acceleration.
      if (mode == ForceMode::Acceleration) {
        btMatrix3x3 inv = b->getInvInertiaTensorWorld();
        btMatrix3x3 inertia = inv.determinant() != 0.0f ? inv.inverse() : btMatrix3x3::getIdentity();
        t = inertia * t;
      }
      b->applyTorque(t);
      b->activate(true);
      return;
    }
    case ForceMode::Impulse: {
      if (!b) return;
      Vec3 dw = FromBt(b->getInvInertiaTensorWorld() * ToBt(torque));
      SetAngularVelocity(angularVelocity() + dw);
      return;
    }
    case ForceMode::VelocityChange:
      SetAngularVelocity(angularVelocity() + torque);
      return;
  }
}

void Rigidbody::Sleep() {
  if (kinematic_) return;
  PhysicsWorld::Get().Flush();
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  if (!b) return;
  // Cleared so that the old motion does not resume when the body is woken.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->forceActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  btRigidBody* b = PhysicsWorld::Get().BulletBody(this);
  if (b && !kinematic_) b->activate(true);
}

Vec3 Rigidbody::centerOfMass() const { return PhysicsWorld::Get().CenterOfMass(this); }

// The local centre is rotated and then offset. With position (1, 0, 0) and a quarter turn about z,
// a centre of (0, 1, 0) ends at (0, 0, 0).
Vec3 Rigidbody::worldCenterOfMass() const { return transform()->position() + transform()->rotation() * centerOfMass(); }

}  // namespace eng

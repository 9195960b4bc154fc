// Rigidbody: puts an object under the physics simulation. Its colliders (on the object and its
// children) make up its shape; the centre of mass and the inertia come from them.
//
// Pose: the body and the object's Transform are kept in step both ways. Moving the transform
// teleports the body at the next step (a kinematic body is moved there instead, so it pushes what
// is in the way); after each step the simulation writes the pose back. SetPosition/SetRotation
// teleport at once.
//
// Dynamic or kinematic, switchable at any time. A kinematic body is not pushed, its velocity is
// neither written nor integrated, but it pushes dynamic bodies and can be rotated.
// With detectCollisions off the body has no contacts or triggers; without gravity it floats; in
// both cases it stays dynamic and keeps its velocity and spin.
//
// Drawing: bodies step at the fixed rate and are drawn between the poses of their last two steps
// (interpolation, on by default), so they move evenly at any frame rate. Only the render sees
// that pose; the transform game code reads is the simulated one. A camera or marker that follows
// a body follows renderPosition(). Teleports (SetPosition, SetRotation, and moving a dynamic
// body's transform by hand) show at once; moves (the simulation, MovePosition, MoveRotation, and
// a kinematic body's transform) are drawn in between.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"

namespace eng {

namespace physics_internal {
struct BodySlot;
}

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

enum class RigidbodyInterpolation : uint8_t { None, Interpolate };

class Rigidbody : public Component {
 public:
  // Spinning produce is capped at this many radians per second unless a body says otherwise.
  static constexpr float kDefaultMaxAngularVelocity = 7.0f;
  // No body moves faster (metres per second): written velocities, impulses and the speed picked
  // up in steps are clamped to it. Far above anything the game throws, and low enough that a
  // body never outruns the simulation (Bullet drops a body that crosses too much in one step).
  static constexpr float kMaxSpeed = 500.0f;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float kilograms);
  bool isKinematic() const { return kinematic_; }
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool detectCollisions() const { return detectCollisions_; }
  void SetDetectCollisions(bool on);
  // Linear and angular drag: the share of velocity lost per second, roughly.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const { return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation); }
  void SetFreezeRotation(bool freeze);

  // Metres per second, world axes. Writing a non-zero value wakes the body. A kinematic body
  // does not move by it, but keeps what was written for when it turns dynamic again (it starts
  // from rest otherwise).
  //
  // Writes of numbers that are not finite (NaN, infinity) are refused with an error naming the
  // object, for velocities, poses, forces and torques alike: one of them would spread through
  // every body it touches.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  // Radians per second about world axes.
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& w);

  // The body's pose (the object's origin, not the centre of mass). The setters teleport and wake.
  Vec3 position() const;
  void SetPosition(const Vec3& world);
  Quat rotation() const;
  void SetRotation(const Quat& world);
  // Moves the transform for the next step, drawn smoothly: a kinematic body sweeps there and
  // pushes what is in its way; a dynamic one is placed there and keeps its velocity.
  void MovePosition(const Vec3& world);
  void MoveRotation(const Quat& world);

  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode);
  // Where the body is drawn this frame (its transform's pose when it is not drawn in between).
  Vec3 renderPosition() const;
  Quat renderRotation() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // About world axes through the centre of mass.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // At rest until a velocity or pose write, a force or a contact wakes it.
  void Sleep();
  bool IsSleeping() const;
  void WakeUp();

  // Volume-weighted centre of the body's solid colliders, in the body's local frame.
  Vec3 centerOfMass() const;
  Vec3 worldCenterOfMass() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  bool kinematic_ = false;
  bool useGravity_ = true;
  bool detectCollisions_ = true;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::Interpolate;
  // Velocities given before the body entered the world.
  Vec3 pendingVelocity_{0.0f};
  Vec3 pendingAngularVelocity_{0.0f};
  physics_internal::BodySlot* slot_ = nullptr;
};

}  // namespace eng

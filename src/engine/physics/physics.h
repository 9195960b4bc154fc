// Physics: the world's settings and its queries.
//
// Queries see enabled colliders of active objects whose layer is in the mask (the layer as it is
// at the call), triggers too unless told to ignore them. Results are deterministic: hits come
// nearest first and overlaps in creation order, so "the first one found" is the same every run.
// A line or ray does not hit colliders that contain its start point.
//
// Poses: queries see bodies where the last step left them and teleports made since. Transforms
// moved by hand reach the physics world at the next step, or at SyncTransforms().
//
// The fixed step (see Runtime): FixedUpdate on every component, one simulation step, then the
// trigger and collision callbacks, in pair order, to every enabled, started component of both
// objects (and of the body's object when a child collider is involved). Objects marked for
// destruction, inactive objects and disabled components get none. The pairs of a collider that is
// disabled or destroyed end quietly, with no exit callback.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"

namespace eng {

class Collider;
class Transform;

class Physics {
 public:
  static constexpr uint32_t kAllLayers = LayerMask::kEverything;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Rays said to be unlimited stop here (world units).
  static constexpr float kMaxRayDistance = 100000.0f;

  // Along world -y by default.
  static Vec3 gravity();
  static void SetGravity(const Vec3& g);

  // Draws collider outlines in the world (`--physics-debug`).
  static bool debugDraw;

  // The nearest hit.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Every hit, nearest first (ties in creation order). Returns the count; `hits` is overwritten.
  static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Whether anything lies on the segment from a to b.
  static bool Linecast(const Vec3& a, const Vec3& b, uint32_t layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Linecast(const Vec3& a, const Vec3& b, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Every collider touching or inside the sphere, each once, in creation order. Returns the count;
  // `results` is overwritten.
  static int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                           uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // The first collider a sphere swept along the ray meets (colliders it starts in are skipped).
  static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                         uint32_t layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, uint32_t layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

  // Turns contacts and triggers between two colliders off (or on again). Layers are unchanged.
  static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider* a, const Collider* b);
  // The collision matrix: whether objects on two layers meet at all (queries are not affected).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // Where a transform is drawn this frame: carried along by the nearest body on it or above it
  // when that body is drawn between steps (Rigidbody::renderPosition). For cameras and panels
  // that follow something riding on a body (read it in LateUpdate).
  static Vec3 DrawnPosition(const Transform* t);

  // Pushes transforms moved by hand into the physics world now rather than at the next step.
  static void SyncTransforms();
  // One step of `step` seconds and its callbacks, outside the frame loop (tests, tools, benchmarks).
  static void Simulate(float step);
};

}  // namespace eng

#include "engine/physics/physics.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/internal/physics_world.h"

namespace eng {

bool Physics::debugDraw = false;

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(const Vec3& g) { PhysicsWorld::Get().SetGravity(g); }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, mask, q);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, uint32_t mask,
                      QueryTriggerInteraction q) {
  // The buffer keeps its capacity between calls, so repeated rays on a thread need not allocate
  // each time. The hit is copied out of it, because the next ray on this thread uses the same
  // buffer.
  thread_local std::vector<RaycastHit> scratch;
  if (PhysicsWorld::Get().RayHits(origin, Normalize(direction), maxDistance, mask, q == QueryTriggerInteraction::Collide,
                                  true, scratch) == 0)
    return false;
  // hit is written only on success; after a miss the caller's value is unchanged.
  hit = scratch.front();
  return true;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, mask, q);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t mask,
                        QueryTriggerInteraction q) {
  return PhysicsWorld::Get().RayHits(ray.origin, Normalize(ray.direction), maxDistance, mask,
                                     q == QueryTriggerInteraction::Collide, false, hits);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t mask, QueryTriggerInteraction q) {
  // This form builds a new vector per call; code that queries often can pass its own to the other
  // overload and reuse it.
  std::vector<RaycastHit> hits;
  RaycastAll(ray, hits, maxDistance, mask, q);
  return hits;
}

bool Physics::Linecast(const Vec3& a, const Vec3& b, uint32_t mask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Linecast(a, b, hit, mask, q);
}

bool Physics::Linecast(const Vec3& a, const Vec3& b, RaycastHit& hit, uint32_t mask, QueryTriggerInteraction q) {
  Vec3 d = b - a;
  float len = glm::length(d);
  // Equal end points have no direction, so they count as no hit, and the division below never sees
  // a zero length.
  if (len <= 0.0f) return false;
  // The length becomes the range, so nothing beyond b is reported: from the origin to (0, 0, 4),
  // the ray runs along (0, 0, 1) for at most 4.
  return Raycast(a, d / len, hit, len, mask, q);
}

int Physics::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, uint32_t mask,
                           QueryTriggerInteraction q) {
  return PhysicsWorld::Get().Overlap(center, radius, mask, q == QueryTriggerInteraction::Collide, results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, uint32_t mask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, out, mask, q);
  return out;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t mask,
                         QueryTriggerInteraction q) {
  return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, mask, q);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                         uint32_t mask, QueryTriggerInteraction q) {
  return PhysicsWorld::Get().SphereSweep(origin, Normalize(direction), radius, maxDistance, mask,
                                         q == QueryTriggerInteraction::Collide, hit);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) { PhysicsWorld::Get().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) { return PhysicsWorld::Get().IsIgnored(a, b); }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  // A layer outside 0 to 31 is reported as not ignored, without asking the world.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  // The world answers whether the layers collide, which is the opposite of the question here,
  // hence the negation.
  return !PhysicsWorld::Get().LayersCollide(a, b);
}

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }

void Physics::Simulate(float step) {
  // A zero or negative step does nothing: no callbacks run and the time values stay as they are.
  if (step <= 0.0f) return;
  // Callbacks read the step as their frame time, as they do inside the frame loop.
  float frameDelta = Time::deltaTime;
  // The old value is saved rather than assumed false, so a call made from within a fixed step
  // leaves the flag true afterwards.
  bool wasInStep = Time::inFixedStep;
  // With a step of 0.02 in a frame of 0.016, callbacks read 0.02. Both values must be set before
  // PhysicsStep and put back after it, or the rest of the frame would run with the step's time.
  Time::deltaTime = step;
  Time::inFixedStep = true;
  PhysicsWorld::Get().PhysicsStep(step);
  Time::deltaTime = frameDelta;
  Time::inFixedStep = wasInStep;
}

}  // namespace eng

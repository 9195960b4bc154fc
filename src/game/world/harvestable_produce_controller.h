// HarvestableProduceController: a piece of produce that came off a harvestable. It is tossed into
// the air (or, off screen, placed without physics), waits `CollectionDelay` seconds, then homes
// in on its harvester with growing speed and is counted on arrival: it goes back to the produce
// pool, or, stripped to its looks by Cleanup(), joins the harvester's carried stack.
//
// HarvestablePileProduceController homes on the harvester's stack pivot instead and counts as
// arrived earlier the taller the carried heap is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

namespace eng {
class MeshRenderer;
class Rigidbody;
}  // namespace eng

namespace game {

class HarvesterController;

class HarvestableProduceController : public eng::Component {
 public:
  static constexpr float kStartAcceleration = 10.0f;
  static constexpr float kAccelerationGrowth = 50.0f;  // units per second, per second
  static constexpr float kParkingDepth = -500.0f;      // where pooled produce waits

  // Designer-set.
  float AnimationForceMult = 1.0f;
  float CollectionDelay = 2.2f;  // > 0; counts down from the spawn, homing starts once it is used up
  bool ForceDestroyOnCollection = false;

  // Run-time.
  std::string id;
  eng::Ref<eng::Rigidbody> rg;
  eng::Ref<HarvesterController> harvesterController;
  float acceleration = kStartAcceleration;

  virtual void Spawn(const std::string& itemId, const eng::Vec3& fromPos, HarvesterController* harvester,
                     bool animateSpawn);
  // Homing starts: physics off, a little spin, no shadow.
  virtual void Select();
  virtual void MoveToHarvestCollector();
  virtual float MinCollectionDistance() const;
  virtual eng::Vec3 GetMoveDistance() const;
  // Counts it on the harvester now; a produce is counted once, whatever happens after.
  void ForceCollection();
  // Strips the produce to its looks: this component, the body and the collider go.
  void Cleanup();

  bool IsCollected() const { return collected_; }
  bool IsHoming() const { return homing_; }
  // Waiting in the produce pool: hidden, still, ignored by its own steps.
  bool IsParked() const { return parked_; }
  // The template id it was made from when it came from the produce pool; null otherwise.
  const std::string* PoolKey() const { return poolKey_; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  friend class ProducePool;
  // Into the pool and out again. A parked produce stays active, so its body and colliders keep
  // their place in the physics world: taking them out and in again would allocate.
  void Park();
  void Unpark();
  void PhysicsOff();
  void SetShadows(bool on);

  struct ShadowCaster {
    eng::Ref<eng::MeshRenderer> renderer;
    eng::ShadowCastingMode authored = eng::ShadowCastingMode::On;
  };
  std::vector<ShadowCaster> shadowCasters_;
  std::vector<eng::Ref<eng::Renderer>> renderers_;
  float authoredDelay_ = 2.2f;
  bool homing_ = false;
  bool collected_ = false;
  bool parked_ = false;
  bool forInventory_ = false;  // flying to a harvester that mirrors the global inventory
  const std::string* poolKey_ = nullptr;  // the pool's key for this template; null when not pooled
};

class HarvestablePileProduceController : public HarvestableProduceController {
 public:
  float MoveDistanceYOffset = -0.4f;

  float MinCollectionDistance() const override;
  eng::Vec3 GetMoveDistance() const override;
};

}  // namespace game

// HarvestableController: a resource source standing in the base world (a tree, a rock, a field of
// wheat). It holds `HarvestStacks` stacks; harvesters hit it, and every `HitsToHarvest` hits one
// stack comes off as produce that flies to the harvester. The very first stack comes off at the
// first hit after the scene loads. Until the land circle has grown over it, it shows its
// out-of-circle look and cannot be harvested; emptied, it shows its depleted look, or, with
// `DestroyIfDepleted`, disappears for good (saved as "harvest_<UniqueID>").
//
//   if (auto* tree = HarvestableController::GetClosestHarvestable(pos, "wood", true)) ...
//
// Every live harvestable is listed by item id in HarvestableControllers(); those that became ready
// inside the circle also in InCircleHarvestableControllers() (once, until destroyed).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/ordered_map.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace game {

class ContextUIAttacher;
class GameConfig;
class HarvestableProduceController;
class HarvesterController;
class ObjectShake;
class UniqueID;
struct ItemData;

class HarvestableController : public eng::Component {
 public:
  using ProduceList = std::span<HarvestableProduceController* const>;
  using Registry =
      std::unordered_map<std::string, std::vector<eng::Ref<HarvestableController>>, TextHash, std::equal_to<>>;

  static constexpr const char* SAVE_KEY_PREFIX = "harvest_";
  static constexpr float kPopTime = 0.4f;
  static constexpr float kSquashTime = 0.5f;
  static constexpr float kSquash = 0.85f;

  // Designer-set.
  std::string Id;               // item id of the resource (a row of ITEM_DATA)
  int HarvestStacks = 1;        // at least 1 (checked with the data)
  int HitsToHarvest = 1;
  int SpawnProducePerHarvest = 1;
  bool DestroyIfDepleted = false;
  eng::Ref<ObjectShake> objectShake;
  bool SetReadyAwake = false;
  eng::Ref<game::UniqueID> UniqueID;
  eng::Ref<eng::Collider> Collider;
  eng::Ref<eng::GameObject> ReadyRender, DepletedRender, OutOfCircleRender;
  std::string HarvestVFX, HarvestSFX;
  std::string OnDepleteVFX, OnDepleteSFX;

  // Run-time.
  bool IsWorkerTarget = false;  // reserved by a worker: the closest-harvestable search skips it
  eng::Event<bool> onStateChange;

  bool IsToBeDestroyed() const { return isToBeDestroyed_; }
  bool IsInsideCircle() const { return isInsideCircle_; }

  // Among the live, harvestable, unreserved entries of `id` (a random id of the registry when
  // empty), the one nearest to `position`; null when there is none.
  static HarvestableController* GetClosestHarvestable(const eng::Vec3& position, std::string_view id, bool inCircle);

  // `count` hits by `harvester`; true when at least one stack came off. `callback` receives the
  // produce of each stack.
  virtual bool TryHarvest(HarvesterController* harvester, bool animateSpawn, int count,
                          const std::function<void(ProduceList)>& callback = {});
  virtual bool CanHarvest() const;
  virtual void SetReady(bool ready, bool animate);
  virtual eng::Vec3 ProduceSpawnPosition() const;

  int GetCurrentStacks() const { return currentStacks; }
  float GetStackPerc() const;
  // The produce of one stack; the span stays valid until the next call on any harvestable.
  ProduceList SpawnProduce(HarvesterController* harvester, bool animateSpawn);

  static Registry& HarvestableControllers();
  static Registry& InCircleHarvestableControllers();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  virtual void AnimateHarvest();
  void OnCircleChange(float radius);

  const GameConfig* gameConfig = nullptr;
  eng::Ref<ContextUIAttacher> contextUIAttacher;
  const ItemData* itemData = nullptr;
  bool firstSetReady = false;
  int currentStacks = 0;
  int currentHits = 0;
  eng::Vec3 initialRenderReadyScale{1.0f};

 private:
  void SetRendersAndCollider(bool ready);
  void JoinInCircleRegistry();
  void PopRender(bool ready);
  void DestroyForGood();
  void Unsubscribe();
  std::string SaveKey() const;

  bool isToBeDestroyed_ = false;
  bool isInsideCircle_ = false;
  bool registered_ = false;
  bool inCircleListed_ = false;
  eng::ListenerToken circleToken_ = 0;
};

}  // namespace game

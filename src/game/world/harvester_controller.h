// HarvesterController: the collecting side of harvesting, on the avatar and on every worker. At
// `HarvestSpeed` ticks per second it hits every ready harvestable within `HarvestRadius`, counts
// the produce that flies back in a small wallet (item id -> count), can show it as a grid of
// models on the character's back (`Display3dStack`), and unloads into stack boxes or gives units
// to orders. The avatar's harvester is synchronised with the global inventory: its wallet mirrors
// the inventory, and every unit it receives is added there too.
//
//   harvester->onStackAdded.Add(this, &Worker::OnStackAdded);
//   int taken = avatarHarvester->RemoveStacks("wood", 5);
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/save/string_int_map.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class GameConfig;
class HarvestableController;
class HarvestableProduceController;
class HPController;
class StackBoxTarget;

class HarvesterController : public eng::Component {
 public:
  // Designer-set.
  float HarvestRadius = 2.0f;
  float HarvestSpeed = 1.0f;  // ticks per second, > 0
  bool DisableAutoHarvest = false;
  bool Display3dStack = false;
  bool SyncWithGlobalInventory = false;
  bool IsPlayer = false;
  eng::Ref<eng::Transform> CollectPivot;
  eng::Ref<eng::Transform> StackPivot;
  int stackColumn = 1;
  // Models shown on the back at most; produce arriving beyond it is counted but not shown.
  int MaxStackedModels = 40;
  std::string HarvestVFX, HarvestSFX;
  std::string HarvestAnimationTrigger = "Attack";
  eng::Ref<eng::GameObject> Pivot;

  eng::Event<const std::string&, int> onStackAdded;
  // Raised by every ordinary harvester's tick that took at least one stack.
  static eng::Event<HarvesterController*>& onPositiveHit();

  // A tick when more than 1 / HarvestSpeed seconds passed since the last tick that found a
  // harvestable; false when it is too early.
  bool TryHarvest(const eng::Vec3& position);
  // One tick: hits every harvestable in reach once; true when a stack came off.
  virtual bool Harvest(const eng::Vec3& position);

  void AddStacks(const std::string& produceId, int amount);
  // A produce arrived.
  void AddStacks(HarvestableProduceController* produce, int amount);
  // Synchronised: whether the inventory holds any of the item (`amount` is not used).
  bool Has(const std::string& produceId, int amount) const;
  int RemoveStacks(const std::string& produceId, int amount);
  void DropHarvestsToBox(StackBoxTarget* stackbox);

  const StringIntMap& GetWallet() const { return collectedHarvestProduce; }
  int GetStackedObjectCount() const { return static_cast<int>(stackedObjects.size()); }
  eng::Transform* GetCollectPivot() const;
  eng::Transform* GetStackPivot() const;
  virtual void Stack3D(eng::GameObject* model);
  void Cleanup3DStack();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  // Busy presentations, a running circle cinematic or a dead character stop the ticks.
  bool TicksHeld() const;
  void TickFeedback();
  // The harvestables of the colliders in reach, each once, into `found`.
  void GatherHarvestables(const eng::Vec3& centre, std::vector<HarvestableController*>& found) const;

  const GameConfig* gameConfig = nullptr;
  eng::Ref<HPController> hpController;
  eng::Ref<eng::Animator> animator;
  double currentHarvestTime = 0.0;
  StringIntMap collectedHarvestProduce;
  std::vector<eng::Ref<eng::GameObject>> stackedObjects;
  int stackX = 0;
  int stackY = 0;

 private:
  void RefreshFromInventory();
  bool started_ = false;
  eng::Ref<eng::GameObject> effect_;  // the tick's effect, riding above the harvester
  eng::Vec3 effectOffset_{0.0f};
};

}  // namespace game

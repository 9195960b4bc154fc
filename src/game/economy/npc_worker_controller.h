// NPCWorkerController: a worker in the world. A small state machine on the physics step: it walks
// to the nearest ready resource of its building's kind inside the land circle, hits it until its
// load is on the way, walks back and unloads into the building's stack box, and waits in a row
// beside the box while the box is full or nothing is left to harvest.
//
//   worker->Init(building, record, index);   // once, right after the object is made
//
// Walking aims at the goal on every step, so a worker pushed off its line still arrives. Two
// timeouts keep a worker from waiting for ever: a walk that stops getting closer gives up, and a
// load whose produce never arrives is taken home as it is.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/slot_records.h"
#include "game/world/highlightable_object.h"

namespace game {

class HarvestableController;
class HarvesterController;
class NPCController;
class StackBox;
class WorkerEmployer;
struct WorkerData;

class NPCWorkerController : public HighlightableObject {
 public:
  enum class State { Idle = 0, GotoHarvest = 1, Harvest = 2, GotoDropHarvest = 3 };

  // Seconds without a unit arriving, once the load's hits are made, before the worker goes home.
  static constexpr float kNoProduceTimeout = 3.0f;
  // Seconds a walk may go without getting 0.25 units closer before it is given up.
  static constexpr float kStallTimeout = 4.0f;

  std::string SelectAnimationTrigger = "Select";

  // Runs once; a second call (the worker already has a record) is ignored. A worker type without
  // a WORKERS row keeps the template's values and logs.
  void Init(WorkerEmployer* employer, WorkerRef workerInstance, int index);
  eng::Vec3 GetIdlePosition() const;
  void SetState(State state);
  void OnStackAdded(const std::string& produceId, int amount);
  void Highlight() override;

  State CurrentState() const { return currentState_; }
  const WorkerRef& GetWorkerInstance() const { return workerInstance_; }
  // Null when it has none or the building is gone.
  WorkerEmployer* Employer() const;
  HarvestableController* Target() const;
  int MaxHarvestCarry() const { return maxHarvestCarry; }
  int CurrentHarvestCarry() const { return currentHarvestCarry; }
  int RealCarryAmount() const { return realCarryAmount; }
  int Index() const { return index_; }
  const WorkerData* GetWorkerData() const { return workerData_; }
  NPCController* Locomotion() const;
  HarvesterController* Harvester() const;

  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  bool Held() const;
  void StepIdle();
  void StepGotoHarvest();
  void StepHarvest();
  void StepGotoDrop();
  void ReleaseTarget();
  void WalkTowards(const eng::Vec3& offset);
  // True when the walk has not come closer for kStallTimeout seconds.
  bool Stalled(float distanceSq);

  WorkerEmployer* employer_ = nullptr;
  eng::Ref<eng::Component> employerOwner_;  // employer_ is used only while this is alive
  WorkerRef workerInstance_;
  const WorkerData* workerData_ = nullptr;
  eng::Ref<NPCController> npc_;
  eng::Ref<HarvesterController> harvester_;
  eng::Ref<HarvestableController> harvestable_;
  State currentState_ = State::Idle;
  int maxHarvestCarry = 1;
  int currentHarvestCarry = 0;
  int realCarryAmount = 0;
  int index_ = 0;
  float waitedForProduce_ = 0.0f;
  float bestDistance_ = -1.0f;
  float stallTime_ = 0.0f;
};

}  // namespace game

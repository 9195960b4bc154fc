// BuildingHarvestController: a building that employs workers. Its workers harvest the building's
// resource in the world and unload it into its stack box, where the avatar collects it. The
// building spawns one worker object per worker the slot register assigns to it (and removes it
// again), sets its box up from the current upgrade row (capacity, item, offline rate, visibility),
// grants up to `StartUnitCount` free workers over its life as it levels up, and takes in a worker
// found standing in the world when the land circle reaches it.
//
//   camp->ForceAssignOutsideWorker(slots.CreateWorkerInstance("lumberjack"), strandedWorker);
//
// The box's offline rate is the number of workers at creation and after each upgrade; a worker
// joining in between raises it at the next of those moments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/economy/building_controller.h"
#include "game/economy/harvesting_building.h"
#include "game/economy/outside_worker_taker.h"
#include "game/economy/slot_records.h"
#include "game/economy/worker_employer.h"

namespace game {

class NPCWorkerController;
class StackBox;

class BuildingHarvestController : public BuildingController,
                                  public WorkerEmployer,
                                  public HarvestingBuilding,
                                  public OutsideWorkerTaker {
 public:
  static constexpr const char* kAddedSoFarPrefix = "added_so_far_building_";

  // ---- designer values ----
  eng::Ref<game::StackBox> StackBox;  // may be empty
  // Free workers granted over the building's whole life, and the head count up to which it grants.
  int StartUnitCount = 0;
  std::string SpawnStartUnitDialogId;  // played once the camera has presented a granted worker

  // ---- run-time ----
  eng::Event<> onWorkerAssignmentChange;
  std::vector<eng::Ref<NPCWorkerController>> ActiveWorkerControllers;

  virtual void OnWorkerAssigned(const std::string& buildingId, uint32_t uniqueId, const WorkerRef& workerInstance,
                                bool animate, const std::optional<eng::Vec3>& overrideSpawnPosition);
  virtual void OnWorkerRemoved(const std::string& buildingId, uint32_t uniqueId, const WorkerRef& workerInstance,
                               bool animate, const std::optional<eng::Vec3>& overrideSpawnPosition);
  // A worker standing in the world (`worker`, already in the scene) joins with a new record. It
  // takes the first usable free slot; with none its record waits in the worker pool (saved), the
  // building spawns it at every load and gives it the first slot that opens.
  void ForceAssignOutsideWorker(const WorkerRef& workerInstance, NPCWorkerController* worker) override;
  virtual int GetActualStackMaxSize() const;

  void UpdateStackBoxData();
  void UpdateStackBoxOffline();
  void SpawnAssignedWorkers();
  // Pooled records of this building's kind that no building has spawned: they joined without a slot.
  void SpawnPooledWorkers();
  // Own workers whose record waits in the pool take the slots free now.
  void TakePooledWorkersIntoSlots();
  // One object per record: null when the record already has one, or its kind has no WORKERS row
  // or template (logged).
  NPCWorkerController* SpawnWorker(const WorkerRef& workerInstance, bool animate,
                                   const std::optional<eng::Vec3>& overrideSpawnPosition);
  // A usable slot is free now (a stranded worker reached by the circle can join).
  bool HasFreeWorkerSlot() const;
  int ActiveWorkerCount() const override;
  // Free workers granted so far ("added_so_far_building_<uid>").
  int AddedSoFar() const;
  uint32_t Uid() const;

  // WorkerEmployer
  const BuildingUpgradeData* WorkerRow() const override { return CurrentBuildingUpgradeData; }
  game::StackBox* WorkerStackBox() const override;
  bool WorkersHeld() const override { return isAnimating; }
  eng::Component* EmployerComponent() override { return this; }

  // HarvestingBuilding (its information panel)
  eng::Event<>& WorkerAssignmentChange() override { return onWorkerAssignmentChange; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  void LoadSavedData() override;
  void UpdateLevelUnlock() override;
  bool CompleteUpgradeInternal() override;

 private:
  void GrantStartUnits();
  int NextWorkerIndex() const { return static_cast<int>(ActiveWorkerControllers.size()) - 1; }
  bool HasWorkerObject(const WorkerRef& workerInstance) const;
  bool IsMine(const std::string& buildingId, uint32_t uniqueId, const WorkerRef& workerInstance) const;

  bool subscribed_ = false;
};

}  // namespace game

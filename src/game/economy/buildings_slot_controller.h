// BuildingsSlotController: the register of worker slots of every harvesting building, keyed by
// the building's type id and unique id, the pool of workers that belong to no slot, and the
// worker id counter. Everything it holds lives in the save store ("all_slot_data_instance",
// "worker_pool", "worker_index"); the records are shared with the store, so a change to one is
// written at the store's next save.
//
//   auto& slots = BuildingsSlotController::Instance();
//   WorkerRef w = slots.CreateWorkerInstance("lumberjack");
//   slots.AssignWorkerInstance("lumber_camp", uid, w, true, std::nullopt);   // the building spawns it
//
// A slot is usable when the building's level has reached its `unlockLevel` (and it is bought:
// every slot of the shipped tables costs nothing, so all are). Assignments are announced through
// the events; the harvesting building with that id and unique id spawns or removes the object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/singleton.h"
#include "game/economy/slot_records.h"

namespace game {

class NPCWorkerController;

class BuildingsSlotController : public Singleton<BuildingsSlotController> {
 public:
  static constexpr const char* SLOT_DATA_KEY = "all_slot_data_instance";
  static constexpr const char* WORKER_POOL_KEY = "worker_pool";
  static constexpr const char* WORKER_INDEX_KEY = "worker_index";
  static constexpr const char* BUILDING_LEVEL_PREFIX = "b_level_";

  using AssignmentEvent =
      eng::Event<const std::string&, uint32_t, const WorkerRef&, bool, const std::optional<eng::Vec3>&>;
  AssignmentEvent onWorkerAssignementAdd;
  AssignmentEvent onWorkerAssignementRemove;
  AssignmentEvent onWorkerAssignementChange;
  eng::Event<> onPopulationPoolChange;

  // Reads the saved records; records without a unique id are dropped.
  void Initialize() override;

  // The building's record. A new one is made from the slot table, cached and saved; a saved one
  // gains the table's slots it lacks (a later data version may add some). A building the table
  // has no slots for gets an empty record that is not saved.
  BuildingSlotDataInstance& GetBuildingSlotData(const std::string& b, uint32_t u);
  static int GetBuildingLevel(uint32_t u);
  WorkerList GetAssignedWorkers(const std::string& b, uint32_t u);
  bool IsWorkerAssigned(const std::string& b, uint32_t u, const WorkerRef& w);
  // True for a slot that does not exist; false below its unlock level.
  bool IsSlotPurchased(const std::string& b, uint32_t u, int i);
  bool CanPuchaseSlot(const std::string& b, uint32_t u, int i);
  void PurchaseSlot(const std::string& b, uint32_t u, int i);
  BuildingSlotDataInstance& ForcePuchaseSlot(const std::string& b, uint32_t u, int i);
  // The slots usable at the building's saved level.
  int GetFreeWorkerSlotCount(const std::string& b, uint32_t u);
  int GetTotalSlotCount(const std::string& b, uint32_t u);
  bool HasFreeWorkerSlots(const std::string& b, uint32_t u);

  // Puts w in the first usable empty slot, takes it out of the pool and raises the add and change
  // events; nothing when no slot is free. True when it was assigned.
  bool AssignWorkerInstance(const std::string& b, uint32_t u, const WorkerRef& w, bool animate,
                            const std::optional<eng::Vec3>& overrideSpawnPosition);
  void AssignWorkerInstances(const std::string& b, uint32_t u, const WorkerList& list);
  // Empties the slot holding this very record and returns it to the pool.
  void RemoveWorkerInstance(const std::string& b, uint32_t u, const WorkerRef& w);
  WorkerList GetAllBuildingAssignedWorkers() const;
  BuildingSlotDataInstance* GetBuildingOfAssignedWorker(const WorkerRef& w) const;

  WorkerList& GetWorkerPool();
  WorkerList GetAllWorkers();
  bool IsInPool(const WorkerRef& w);
  void AddWorkerToPool(const WorkerRef& w);
  void RemoveWorkerFromPool(const WorkerRef& w);
  WorkerList GetAllWorkersInPool(const WorkerList& added, const std::string& id);

  WorkerRef CreateWorkerInstance(const std::string& id);
  static int32_t GenerateWorkerUniqueId();

  void RegisterInstantiatedWorker(NPCWorkerController* worker);
  void UnregisterInstantiatedWorker(NPCWorkerController* worker);
  const std::vector<eng::Ref<NPCWorkerController>>& AllInstantiatedWorkers() const { return instantiated_; }

  const BuildingSlotList& AllSlotData() const { return *allSlotData; }

  static std::string CacheKey(const std::string& b, uint32_t u) { return b + "_" + std::to_string(u); }

 private:
  void SaveSlotData();
  void SavePool();
  SlotDataInstance* FindSlot(const std::string& b, uint32_t u, int i);
  static bool HoldsWorker(const BuildingSlotDataInstance& record, const WorkerRef& w);

  std::shared_ptr<BuildingSlotList> allSlotData = std::make_shared<BuildingSlotList>();
  std::unordered_map<std::string, BuildingSlotRef> allSlotDataCache;
  std::shared_ptr<WorkerList> pool_;
  std::vector<eng::Ref<NPCWorkerController>> instantiated_;
};

}  // namespace game

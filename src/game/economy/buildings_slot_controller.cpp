#include "game/economy/buildings_slot_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/data/data_loader.h"
#include "game/economy/npc_worker_controller.h"

namespace game {

namespace {
bool SameWorker(const WorkerRef& a, const WorkerRef& b) { return a && b && a->uniqueId == b->uniqueId; }

// Adds the table's slots the record lacks; saved slots are never removed or renumbered.
bool AddMissingSlots(BuildingSlotDataInstance& record, const BuildingSlotData* table) {
  if (!table) return false;
  bool added = false;
  for (const auto& [index, slot] : table->SlotData) {
    if (record.SlotData.count(index)) continue;
    record.SlotData.emplace(index, SlotDataInstance{slot.index, slot.unlockLevel, slot.cost, slot.cost <= 0, nullptr});
    added = true;
  }
  return added;
}
}  // namespace

void BuildingsSlotController::Initialize() {
  auto& db = Database::Instance();
  allSlotData = db.GetData(SLOT_DATA_KEY, std::make_shared<BuildingSlotList>());
  if (!allSlotData) allSlotData = std::make_shared<BuildingSlotList>();
  bool dropped = false;
  for (auto it = allSlotData->begin(); it != allSlotData->end();) {
    if (!*it || (*it)->UniqueId == 0) {
      it = allSlotData->erase(it);
      dropped = true;
      continue;
    }
    allSlotDataCache.insert_or_assign(CacheKey((*it)->BuildingId, (*it)->UniqueId), *it);
    ++it;
  }
  if (dropped) SaveSlotData();
}

void BuildingsSlotController::SaveSlotData() { Database::Instance().SetData(SLOT_DATA_KEY, allSlotData, true); }

BuildingSlotDataInstance& BuildingsSlotController::GetBuildingSlotData(const std::string& b, uint32_t u) {
  const std::string key = CacheKey(b, u);
  const BuildingSlotData* table = DataLoader::Instance().GetBuildingSlotData(b);
  auto it = allSlotDataCache.find(key);
  if (it != allSlotDataCache.end()) {
    BuildingSlotDataInstance& record = *it->second;
    if (AddMissingSlots(record, table)) {
      // An empty record kept only in memory becomes a real one once it has slots.
      if (std::find(allSlotData->begin(), allSlotData->end(), it->second) == allSlotData->end())
        allSlotData->push_back(it->second);
      SaveSlotData();
    }
    return record;
  }
  auto record = std::make_shared<BuildingSlotDataInstance>();
  record->BuildingId = b;
  record->UniqueId = u;
  allSlotDataCache.emplace(key, record);
  if (!AddMissingSlots(*record, table)) {
    eng::Log::Warning("BuildingsSlotController: no worker slots for building \"" + b + "\"");
    return *record;
  }
  allSlotData->push_back(record);
  SaveSlotData();
  return *record;
}

int BuildingsSlotController::GetBuildingLevel(uint32_t u) {
  return Database::Instance().GetData(BUILDING_LEVEL_PREFIX + std::to_string(u), int32_t{0});
}

WorkerList BuildingsSlotController::GetAssignedWorkers(const std::string& b, uint32_t u) {
  WorkerList workers;
  const BuildingSlotDataInstance& record = GetBuildingSlotData(b, u);
  for (const auto& [index, slot] : record.SlotData)
    if (slot.WorkerInstance) workers.push_back(slot.WorkerInstance);
  return workers;
}

bool BuildingsSlotController::HoldsWorker(const BuildingSlotDataInstance& record, const WorkerRef& w) {
  for (const auto& [index, slot] : record.SlotData)
    if (SameWorker(slot.WorkerInstance, w)) return true;
  return false;
}

bool BuildingsSlotController::IsWorkerAssigned(const std::string& b, uint32_t u, const WorkerRef& w) {
  return w && HoldsWorker(GetBuildingSlotData(b, u), w);
}

SlotDataInstance* BuildingsSlotController::FindSlot(const std::string& b, uint32_t u, int i) {
  BuildingSlotDataInstance& record = GetBuildingSlotData(b, u);
  auto it = record.SlotData.find(i);
  return it == record.SlotData.end() ? nullptr : &it->second;
}

bool BuildingsSlotController::IsSlotPurchased(const std::string& b, uint32_t u, int i) {
  const SlotDataInstance* slot = FindSlot(b, u, i);
  if (!slot) return true;
  if (GetBuildingLevel(u) < slot->unlockLevel) return false;
  return slot->WorkerInstance || slot->cost <= 0 || slot->purchased;
}

bool BuildingsSlotController::CanPuchaseSlot(const std::string& b, uint32_t u, int i) {
  const SlotDataInstance* slot = FindSlot(b, u, i);
  return slot && GetBuildingLevel(u) >= slot->unlockLevel && slot->cost <= 0;
}

void BuildingsSlotController::PurchaseSlot(const std::string& b, uint32_t u, int i) {
  if (!CanPuchaseSlot(b, u, i)) return;
  ForcePuchaseSlot(b, u, i);
  PlayerData::Save();
}

BuildingSlotDataInstance& BuildingsSlotController::ForcePuchaseSlot(const std::string& b, uint32_t u, int i) {
  if (SlotDataInstance* slot = FindSlot(b, u, i)) slot->purchased = true;
  return GetBuildingSlotData(b, u);
}

int BuildingsSlotController::GetFreeWorkerSlotCount(const std::string& b, uint32_t u) {
  const BuildingUpgradeData* row = DataLoader::Instance().GetBuildingUpgradeData(b, GetBuildingLevel(u), true);
  if (!row) return 0;
  const int n = static_cast<int>(GetBuildingSlotData(b, u).SlotData.size());
  int count = 0;
  for (int i = 0; i < n && i < row->unitCount; ++i)
    if (IsSlotPurchased(b, u, i)) ++count;
  return count;
}

int BuildingsSlotController::GetTotalSlotCount(const std::string& b, uint32_t u) {
  int count = 0;
  for (const auto& [index, slot] : GetBuildingSlotData(b, u).SlotData)
    if (IsSlotPurchased(b, u, index)) ++count;
  return count;
}

bool BuildingsSlotController::HasFreeWorkerSlots(const std::string& b, uint32_t u) {
  return static_cast<int>(GetAssignedWorkers(b, u).size()) < GetFreeWorkerSlotCount(b, u);
}

bool BuildingsSlotController::AssignWorkerInstance(const std::string& b, uint32_t u, const WorkerRef& w, bool animate,
                                                   const std::optional<eng::Vec3>& overrideSpawnPosition) {
  if (!w) return false;
  BuildingSlotDataInstance& record = GetBuildingSlotData(b, u);
  for (auto& [index, slot] : record.SlotData) {
    // Level-aware: a slot above the building's level stays empty even though it costs nothing.
    if (slot.WorkerInstance || !IsSlotPurchased(b, u, index)) continue;
    slot.WorkerInstance = w;
    SaveSlotData();
    RemoveWorkerFromPool(w);
    onWorkerAssignementAdd.Invoke(b, u, w, animate, overrideSpawnPosition);
    onWorkerAssignementChange.Invoke(b, u, w, animate, overrideSpawnPosition);
    return true;
  }
  return false;
}

void BuildingsSlotController::AssignWorkerInstances(const std::string& b, uint32_t u, const WorkerList& list) {
  for (const WorkerRef& w : list) AssignWorkerInstance(b, u, w, false, std::nullopt);
}

void BuildingsSlotController::RemoveWorkerInstance(const std::string& b, uint32_t u, const WorkerRef& w) {
  if (!w) return;
  BuildingSlotDataInstance& record = GetBuildingSlotData(b, u);
  for (auto& [index, slot] : record.SlotData) {
    if (slot.WorkerInstance != w) continue;  // this very record, not an equal one
    slot.WorkerInstance = nullptr;
    SaveSlotData();
    AddWorkerToPool(w);
    onWorkerAssignementRemove.Invoke(b, u, w, false, std::nullopt);
    onWorkerAssignementChange.Invoke(b, u, w, false, std::nullopt);
    return;
  }
}

WorkerList BuildingsSlotController::GetAllBuildingAssignedWorkers() const {
  WorkerList workers;
  for (const BuildingSlotRef& record : *allSlotData)
    for (const auto& [index, slot] : record->SlotData)
      if (slot.WorkerInstance) workers.push_back(slot.WorkerInstance);
  return workers;
}

BuildingSlotDataInstance* BuildingsSlotController::GetBuildingOfAssignedWorker(const WorkerRef& w) const {
  if (!w) return nullptr;
  for (const BuildingSlotRef& record : *allSlotData)
    if (HoldsWorker(*record, w)) return record.get();
  return nullptr;
}

WorkerList& BuildingsSlotController::GetWorkerPool() {
  if (!pool_) {
    pool_ = Database::Instance().GetData(WORKER_POOL_KEY, std::make_shared<WorkerList>());
    if (!pool_) pool_ = std::make_shared<WorkerList>();
    std::erase(*pool_, nullptr);
  }
  if (pool_->empty()) SavePool();
  return *pool_;
}

void BuildingsSlotController::SavePool() { Database::Instance().SetData(WORKER_POOL_KEY, pool_, true); }

WorkerList BuildingsSlotController::GetAllWorkers() {
  WorkerList all = GetWorkerPool();
  WorkerList assigned = GetAllBuildingAssignedWorkers();
  all.insert(all.end(), assigned.begin(), assigned.end());
  return all;
}

bool BuildingsSlotController::IsInPool(const WorkerRef& w) {
  if (!w) return false;
  const WorkerList& pool = GetWorkerPool();
  return std::any_of(pool.begin(), pool.end(), [&](const WorkerRef& p) { return SameWorker(p, w); });
}

void BuildingsSlotController::AddWorkerToPool(const WorkerRef& w) {
  if (!w || IsInPool(w)) return;
  GetWorkerPool().push_back(w);
  SavePool();
  onPopulationPoolChange.Invoke();
}

void BuildingsSlotController::RemoveWorkerFromPool(const WorkerRef& w) {
  if (!w) return;
  std::erase_if(GetWorkerPool(), [&](const WorkerRef& p) { return SameWorker(p, w); });
  SavePool();
  onPopulationPoolChange.Invoke();
}

WorkerList BuildingsSlotController::GetAllWorkersInPool(const WorkerList& added, const std::string& id) {
  WorkerList out;
  for (const WorkerRef& w : added)
    if (w && w->id == id) out.push_back(w);
  for (const WorkerRef& w : GetWorkerPool())
    if (w && w->id == id) out.push_back(w);
  return out;
}

WorkerRef BuildingsSlotController::CreateWorkerInstance(const std::string& id) {
  auto w = std::make_shared<WorkerInstance>();
  w->id = id;
  w->uniqueId = GenerateWorkerUniqueId();
  return w;
}

int32_t BuildingsSlotController::GenerateWorkerUniqueId() {
  auto& db = Database::Instance();
  const int32_t next = db.GetData(WORKER_INDEX_KEY, int32_t{0}) + 1;
  db.SetData(WORKER_INDEX_KEY, next, true);
  return next;
}

void BuildingsSlotController::RegisterInstantiatedWorker(NPCWorkerController* worker) {
  if (!worker) return;
  for (const auto& ref : instantiated_)
    if (ref == worker) return;
  std::erase(instantiated_, nullptr);
  instantiated_.emplace_back(worker);
}

void BuildingsSlotController::UnregisterInstantiatedWorker(NPCWorkerController* worker) {
  std::erase_if(instantiated_, [&](const eng::Ref<NPCWorkerController>& ref) { return !ref || ref == worker; });
}

}  // namespace game

#include "game/economy/building_harvest_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/prefab_config.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/stack_box.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/camera_highlight_controller.h"

namespace game {

uint32_t BuildingHarvestController::Uid() const { return UniqueID ? UniqueID->ID() : 0u; }

game::StackBox* BuildingHarvestController::WorkerStackBox() const { return StackBox.Get(); }

void BuildingHarvestController::Awake() {
  // The base set-up reaches LoadSavedData and UpdateLevelUnlock below: the saved workers exist
  // before the box is given its offline rate.
  BuildingController::Awake();
  UpdateStackBoxData();
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  slots.onWorkerAssignementAdd.Add(this, &BuildingHarvestController::OnWorkerAssigned);
  slots.onWorkerAssignementRemove.Add(this, &BuildingHarvestController::OnWorkerRemoved);
  subscribed_ = true;
}

void BuildingHarvestController::OnDestroy() {
  BuildingController::OnDestroy();
  if (!subscribed_ || !BuildingsSlotController::IsCreated()) return;
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  slots.onWorkerAssignementAdd.Remove(this, &BuildingHarvestController::OnWorkerAssigned);
  slots.onWorkerAssignementRemove.Remove(this, &BuildingHarvestController::OnWorkerRemoved);
  subscribed_ = false;
}

void BuildingHarvestController::LoadSavedData() {
  BuildingController::LoadSavedData();
  SpawnAssignedWorkers();
  SpawnPooledWorkers();
  TakePooledWorkersIntoSlots();
}

void BuildingHarvestController::UpdateLevelUnlock() {
  BuildingController::UpdateLevelUnlock();
  UpdateStackBoxOffline();
}

int BuildingHarvestController::GetActualStackMaxSize() const {
  return CurrentBuildingUpgradeData ? CurrentBuildingUpgradeData->stackMaxSize : 0;
}

int BuildingHarvestController::ActiveWorkerCount() const {
  int n = 0;
  for (const auto& worker : ActiveWorkerControllers) n += worker ? 1 : 0;
  return n;
}

int BuildingHarvestController::AddedSoFar() const {
  return Database::Instance().GetData(kAddedSoFarPrefix + std::to_string(Uid()), int32_t{0});
}

bool BuildingHarvestController::HasFreeWorkerSlot() const {
  return UniqueID && BuildingsSlotController::Instance().HasFreeWorkerSlots(Id, Uid());
}

void BuildingHarvestController::UpdateStackBoxData() {
  game::StackBox* box = StackBox.Get();
  const BuildingUpgradeData* row = CurrentBuildingUpgradeData;
  if (!box || !row) return;
  box->MaxSize = GetActualStackMaxSize();
  box->OfflineCollectProduceId = row->harvestId;
  box->OfflineEarningsMult = ActiveWorkerCount();
  box->SetContextUI(level > 0);
  box->gameObject()->SetActive(row->stackMaxSize > 0);
}

void BuildingHarvestController::UpdateStackBoxOffline() {
  game::StackBox* box = StackBox.Get();
  if (!box) return;
  const bool produces = CurrentBuildingUpgradeData && CurrentBuildingUpgradeData->stackMaxSize > 0;
  box->SetOfflineCollect(produces);
  box->gameObject()->SetActive(produces);
}

void BuildingHarvestController::SpawnAssignedWorkers() {
  if (!UniqueID) return;
  for (const WorkerRef& worker : BuildingsSlotController::Instance().GetAssignedWorkers(Id, Uid()))
    SpawnWorker(worker, false, std::nullopt);
}

void BuildingHarvestController::SpawnPooledWorkers() {
  const BuildingUpgradeData* row = CurrentBuildingUpgradeData;
  if (!row || row->unitPrefab.empty()) return;
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  const WorkerList pool = slots.GetWorkerPool();  // a copy: spawning may change the pool
  for (const WorkerRef& record : pool) {
    if (!record || record->id != row->unitPrefab) continue;
    bool spawned = false;
    for (const auto& ref : slots.AllInstantiatedWorkers())
      if (const NPCWorkerController* w = ref.Get(); w && w->GetWorkerInstance() && w->GetWorkerInstance()->uniqueId == record->uniqueId)
        spawned = true;
    if (!spawned) SpawnWorker(record, false, std::nullopt);
  }
}

void BuildingHarvestController::TakePooledWorkersIntoSlots() {
  if (!UniqueID) return;
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  for (size_t i = 0; i < ActiveWorkerControllers.size(); ++i) {
    const NPCWorkerController* worker = ActiveWorkerControllers[i].Get();
    if (!worker || !slots.IsInPool(worker->GetWorkerInstance())) continue;
    // The assignment event finds the worker here and spawns nothing.
    if (!slots.AssignWorkerInstance(Id, Uid(), worker->GetWorkerInstance(), false, std::nullopt)) return;
  }
}

bool BuildingHarvestController::HasWorkerObject(const WorkerRef& workerInstance) const {
  for (const auto& ref : ActiveWorkerControllers)
    if (const NPCWorkerController* worker = ref.Get())
      if (const WorkerRef& record = worker->GetWorkerInstance(); record && record->uniqueId == workerInstance->uniqueId)
        return true;
  return false;
}

NPCWorkerController* BuildingHarvestController::SpawnWorker(const WorkerRef& workerInstance, bool animate,
                                                            const std::optional<eng::Vec3>& overrideSpawnPosition) {
  if (!workerInstance || HasWorkerObject(workerInstance)) return nullptr;
  if (!DataLoader::Instance().GetWorkerData(workerInstance->id)) {
    eng::Log::Error("Building \"" + Id + "\": worker type \"" + workerInstance->id +
                        "\" has no WORKERS row; the worker is not spawned",
                    this);
    return nullptr;
  }
  std::shared_ptr<const eng::Prefab> prefab = PrefabConfig::GetPrefab(workerInstance->id);
  if (!prefab) return nullptr;  // GetPrefab has named the id
  const game::StackBox* box = StackBox.Get();
  const eng::Vec3 first = overrideSpawnPosition ? *overrideSpawnPosition
                                                : (box ? box->transform()->position() : transform()->position());
  eng::GameObject* go = eng::Instantiate(*prefab, first, eng::QuatIdentity());
  NPCWorkerController* worker = go ? go->GetComponent<NPCWorkerController>() : nullptr;
  if (!worker) {
    eng::Log::Error("Worker template \"" + workerInstance->id + "\" carries no NPCWorkerController", this);
    if (go) eng::Destroy(go);
    return nullptr;
  }
  worker->Init(this, workerInstance, NextWorkerIndex());
  eng::Transform* t = go->transform();
  if (!overrideSpawnPosition) t->SetPosition(worker->GetIdlePosition());
  ActiveWorkerControllers.emplace_back(worker);
  if (animate) {
    // The new worker turns to its building and is presented; the dialog follows the camera.
    const eng::Vec3 to = transform()->position() - t->position();
    if (to.x * to.x + to.z * to.z > 1e-6f) t->SetRotation(eng::LookRotation(eng::Vec3(to.x, 0.0f, to.z)));
    if (!SpawnStartUnitDialogId.empty())
      worker->SetHighlightAction([dialog = SpawnStartUnitDialogId](HighlightableObject*) {
        if (DialogPanelController* dialogs = DialogPanelController::Instance()) dialogs->PlayDialog(dialog);
      });
    if (CameraHighlightController* highlights = CameraHighlightController::Instance()) highlights->Highlight(worker, 1.0f);
  }
  return worker;
}

bool BuildingHarvestController::IsMine(const std::string& buildingId, uint32_t uniqueId, const WorkerRef& workerInstance) const {
  return workerInstance && UniqueID && buildingId == Id && uniqueId == Uid();
}

void BuildingHarvestController::OnWorkerAssigned(const std::string& buildingId, uint32_t uniqueId,
                                                 const WorkerRef& workerInstance, bool animate,
                                                 const std::optional<eng::Vec3>& overrideSpawnPosition) {
  if (!IsMine(buildingId, uniqueId, workerInstance)) return;
  SpawnWorker(workerInstance, animate, overrideSpawnPosition);
  onWorkerAssignmentChange.Invoke();
}

void BuildingHarvestController::OnWorkerRemoved(const std::string& buildingId, uint32_t uniqueId,
                                                const WorkerRef& workerInstance, bool /*animate*/,
                                                const std::optional<eng::Vec3>& /*overrideSpawnPosition*/) {
  if (!IsMine(buildingId, uniqueId, workerInstance)) return;
  const auto gone = workerInstance->uniqueId;
  std::erase_if(ActiveWorkerControllers, [gone](const eng::Ref<NPCWorkerController>& ref) {
    NPCWorkerController* worker = ref.Get();
    if (!worker) return true;
    const WorkerRef& record = worker->GetWorkerInstance();
    if (!record || record->uniqueId != gone) return false;
    eng::Destroy(worker->gameObject());
    return true;
  });
  onWorkerAssignmentChange.Invoke();
}

void BuildingHarvestController::ForceAssignOutsideWorker(const WorkerRef& workerInstance, NPCWorkerController* worker) {
  if (!worker || !workerInstance) {
    eng::Log::Error("Building \"" + Id + "\": an outside worker joins without its object or its record", this);
    return;
  }
  if (worker->GetWorkerInstance()) {
    eng::Log::Warning("Building \"" + Id + "\": the outside worker already works for a building", this);
    return;
  }
  worker->Init(this, workerInstance, NextWorkerIndex());
  ActiveWorkerControllers.emplace_back(worker);
  // The assignment event finds the worker already here and spawns nothing.
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  if (!UniqueID || !slots.AssignWorkerInstance(Id, Uid(), workerInstance, false, std::nullopt)) {
    // Not lost: the record waits in the pool (saved) for the first slot that opens here.
    slots.AddWorkerToPool(workerInstance);
    eng::Log::Info("Building \"" + Id + "\" has no free slot yet: the joining worker waits in the pool for one", this);
  }
  onUpgrade.Invoke(this);
  staticOnUpgrade().Invoke(this);
  onWorkerAssignmentChange.Invoke();
}

bool BuildingHarvestController::CompleteUpgradeInternal() {
  // Grants and the extra notice follow only a completion that happened.
  if (!BuildingController::CompleteUpgradeInternal()) return false;
  if (IsMarkedForDestroy()) return true;
  // Workers that joined without a slot come first, then the free ones.
  TakePooledWorkersIntoSlots();
  GrantStartUnits();
  UpdateStackBoxData();
  onUpgrade.Invoke(this);
  return true;
}

void BuildingHarvestController::GrantStartUnits() {
  const BuildingUpgradeData* row = CurrentBuildingUpgradeData;
  if (!row || !UniqueID || row->unitPrefab.empty()) return;
  const int granted = AddedSoFar();
  if (granted >= row->unitCount || ActiveWorkerCount() >= StartUnitCount) return;
  const int k = std::min(row->unitCount - ActiveWorkerCount(), StartUnitCount - granted);
  BuildingsSlotController& slots = BuildingsSlotController::Instance();
  int made = 0;
  for (int i = 0; i < k; ++i) {
    if (ActiveWorkerCount() >= StartUnitCount || granted + made >= StartUnitCount) break;
    // Only a worker a slot takes counts: one made without a slot would be lost for good.
    if (!slots.HasFreeWorkerSlots(Id, Uid())) break;
    if (!slots.AssignWorkerInstance(Id, Uid(), slots.CreateWorkerInstance(row->unitPrefab), true, std::nullopt)) break;
    ++made;
  }
  if (made == 0) return;
  Database::Instance().SetData(kAddedSoFarPrefix + std::to_string(Uid()), int32_t{granted + made}, true);
  // The base completion saved before the grant: the new records and the counter are written now.
  PlayerData::Save();
}

}  // namespace game

// ReadEconomyMap: the economy of a built scene, read from its components' designer values.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/economy/building_block_controller.h"
#include "game/economy/building_controller.h"
#include "game/economy/building_harvest_controller.h"
#include "game/economy/economy_map.h"
#include "game/economy/order_box.h"
#include "game/economy/stack_box.h"
#include "game/economy/worker_circle_inclusion_highlight_controller.h"
#include "game/world/chest_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvestable_regen_controller.h"

namespace game {

namespace {

template <class T>
std::vector<T*> All(const eng::GameObject& root) {
  std::vector<T*> out;
  root.GetComponentsInChildren(out, true);
  return out;
}

void ReadHarvestables(const eng::GameObject& root, EconomyMap& map) {
  for (const HarvestableController* h : All<HarvestableController>(root)) {
    EconomySource s;
    s.kind = EconomySource::Kind::Harvestable;
    s.name = h->gameObject()->name;
    s.item = h->Id;
    s.position = h->transform()->position();
    // A plain harvestable stays used up (saved); a regrowing one comes back unless it goes for good.
    s.renewable = dynamic_cast<const HarvestableRegenController*>(h) && !h->DestroyIfDepleted;
    s.amount = h->HarvestStacks * h->SpawnProducePerHarvest;
    map.sources.push_back(s);
  }
}

void ReadBoxes(const eng::GameObject& root, EconomyMap& map) {
  // Boxes that fill by themselves; a harvesting building's box gets its item from the row at run
  // time, and its workers only bring what harvestables already offer.
  for (const StackBox* box : All<StackBox>(root)) {
    if (!box->enableOfflineCollect || box->OfflineCollectProduceId.empty() || box->MaxSize <= 0) continue;
    EconomySource s;
    s.kind = EconomySource::Kind::Box;
    s.name = box->gameObject()->name;
    s.item = box->OfflineCollectProduceId;
    s.position = box->transform()->position();
    map.sources.push_back(s);
  }
}

void ReadChests(const eng::GameObject& root, EconomyMap& map) {
  for (const ChestController* chest : All<ChestController>(root)) {
    // Its experience rides on its first item; a chest of experience only still counts.
    bool first = true;
    auto add = [&](const std::string& item, int amount) {
      EconomySource s;
      s.kind = EconomySource::Kind::Chest;
      s.name = chest->gameObject()->name;
      s.item = item;
      s.position = chest->transform()->position();
      s.renewable = !chest->RewardOneTime;  // back at the next visit
      s.amount = amount;
      s.xp = first ? chest->RewardXP : 0;
      first = false;
      map.sources.push_back(s);
    };
    for (const GuaranteedResource& r : chest->GuaranteedResources)
      if (r.amount > 0) add(r.itemId, r.amount);
    if (first && chest->RewardXP > 0) add("", 0);
  }
}

void ReadGroups(const eng::GameObject& root, EconomyMap& map) {
  for (const EnemyGroupController* group : All<EnemyGroupController>(root)) {
    const int creatures = static_cast<int>(group->NPCEnemyControllers.size());
    auto add = [&](const std::string& item, int amount) {
      if (item.empty() || amount <= 0) return;
      EconomySource s;
      s.kind = EconomySource::Kind::GroupReward;
      s.name = group->gameObject()->name;
      s.item = item;
      s.position = group->transform()->position();
      s.unlockLevel = group->UnlockAtLevel > 0 ? group->UnlockAtLevel : 0;
      s.renewable = !group->PersistWhenCleared;  // a cleared pack that stays cleared pays once
      s.amount = amount;
      map.sources.push_back(s);
    };
    for (const std::string& item : group->OnKillRewardItemId) add(item, group->OnKillItemCount * creatures);
    add(group->OnGroupClearedItemId, group->OnGroupClearedItemCount);
  }
}

void ReadBuildings(const eng::GameObject& root, EconomyMap& map) {
  for (const BuildingController* b : All<BuildingController>(root)) {
    EconomyBuilding building;
    building.id = b->Id;
    building.name = b->gameObject()->name;
    const OrderBox* box = b->OrderBox.Get();
    building.deliveryPosition = box ? box->transform()->position() : b->transform()->position();
    building.addedUnlockLevel = b->AddedUnlockLevel;
    if (const auto* block = dynamic_cast<const BuildingBlockController*>(b))
      for (const auto& cover : block->Harvestables)
        if (const HarvestableController* h = cover.Get()) building.coverPositions.push_back(h->transform()->position());
    if (const auto* harvesting = dynamic_cast<const BuildingHarvestController*>(b)) {
      building.employsWorkers = true;
      building.startUnitCount = harvesting->StartUnitCount;
    }
    map.buildings.push_back(building);
  }
}

// After the buildings: a stranded worker names the one it joins by its component.
void ReadStrandedWorkers(const eng::GameObject& root, EconomyMap& map) {
  const std::vector<BuildingController*> buildings = All<BuildingController>(root);
  for (const WorkerCircleInclusionHighlightController* w : All<WorkerCircleInclusionHighlightController>(root)) {
    EconomyStrandedWorker worker;
    worker.name = w->gameObject()->name;
    worker.kind = w->WorkerId;
    worker.position = w->transform()->position();
    const eng::Component* target = w->AssignToBuilding.Get();
    for (size_t i = 0; i < buildings.size(); ++i)
      if (target && static_cast<const eng::Component*>(buildings[i]) == target) worker.building = static_cast<int>(i);
    map.strandedWorkers.push_back(worker);
  }
}

}  // namespace

EconomyMap ReadEconomyMap(const eng::GameObject& root) {
  EconomyMap map;
  if (const auto circles = All<CircleLandController>(root); !circles.empty()) {
    map.hasCircle = true;
    map.diameter = circles.front()->Diameter;
    map.maxAddedDiameter = circles.front()->MaxAddedDiameter;
  }
  ReadHarvestables(root, map);
  ReadBoxes(root, map);
  ReadChests(root, map);
  ReadGroups(root, map);
  ReadBuildings(root, map);
  ReadStrandedWorkers(root, map);
  return map;
}

}  // namespace game

#include "game/autoplay/base_world_sight.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/transform.h"
#include "game/combat/hp_controller.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/economy/stack_box.h"
#include "game/world/chest_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/npc_enemy_controller.h"

namespace game {

namespace {

float Flat(const eng::Vec3& a, const eng::Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

}  // namespace

bool BaseWorldSight::InCircle(const eng::Vec3& at, float margin) {
  const CircleLandController* circle = CircleLandController::Instance();
  if (!circle) return true;
  const float r = circle->currentDiameter() * 0.5f - margin;
  return r > 0.0f && at.x * at.x + at.z * at.z < r * r;
}

float BaseWorldSight::CircleRadius() {
  const CircleLandController* circle = CircleLandController::Instance();
  return circle ? circle->currentDiameter() * 0.5f : 1000.0f;
}

void BaseWorldSight::Look(const eng::Vec3& from) {
  from_ = from;
  orders_.clear();
  for (BuildingController* building : eng::Live<BuildingController>()) {
    if (!building->OrderBox || !building->OrderBox->gameObject()->activeInHierarchy()) continue;
    if (!building->CachedCurrentOrder || building->isMaxLevel || building->IsUnderConstruction()) continue;
    if (!building->IsUnlocked() || building->IsLockedOrAnimating() || building->IsOrderFull()) continue;
    OpenOrder order;
    order.building = building;
    order.box = building->OrderBox->transform()->position();
    for (const Order& entry : *building->CachedCurrentOrder) {
      const int missing = entry.targetAmount - entry.currentAmount;
      if (missing <= 0) continue;
      order.missing[entry.itemId] += missing;
      order.totalMissing += missing;
    }
    if (order.totalMissing > 0) orders_.push_back(std::move(order));
  }
  toGather_ = StringIntMap();
  const InventoryController& inventory = InventoryController::Instance();
  for (const OpenOrder& order : orders_)
    for (const auto& [item, missing] : order.missing) toGather_[item] += missing;
  StringIntMap left;
  for (const auto& [item, wanted] : toGather_) {
    const int still = wanted - inventory.GetAmount(item);
    if (still > 0) left.Set(item, still);
  }
  toGather_ = std::move(left);
}

int BaseWorldSight::Deliverable(const OpenOrder& order, const StringIntMap& carried) {
  int total = 0;
  for (const auto& [item, missing] : order.missing) total += std::min(missing, std::max(0, carried.Get(item)));
  return total;
}

HarvestableController* BaseWorldSight::Source(const std::string& item, float pick) const {
  const auto& registry = HarvestableController::InCircleHarvestableControllers();
  const auto it = registry.find(item);
  if (it == registry.end()) return nullptr;
  // The three nearest that can be hit now, nearest first.
  std::array<HarvestableController*, 3> near{};
  std::array<float, 3> distance{};
  size_t found = 0;
  for (const auto& entry : it->second) {
    HarvestableController* h = entry.Get();
    if (!h || h->IsToBeDestroyed() || h->IsWorkerTarget || !h->CanHarvest()) continue;
    const float d = Flat(h->transform()->position(), from_);
    if (found < near.size()) {
      ++found;
    } else if (d >= distance.back()) {
      continue;
    }
    near[found - 1] = h;
    distance[found - 1] = d;
    for (size_t i = found - 1; i > 0 && distance[i] < distance[i - 1]; --i) {
      std::swap(near[i], near[i - 1]);
      std::swap(distance[i], distance[i - 1]);
    }
  }
  if (found == 0) return nullptr;
  const size_t index = std::min(found - 1, static_cast<size_t>(std::clamp(pick, 0.0f, 0.999f) * static_cast<float>(found)));
  return near[index];
}

HarvestableController* BaseWorldSight::AnySource() const {
  HarvestableController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& [item, list] : HarvestableController::InCircleHarvestableControllers())
    for (const auto& entry : list) {
      HarvestableController* h = entry.Get();
      if (!h || h->IsToBeDestroyed() || h->IsWorkerTarget || !h->CanHarvest()) continue;
      const float d = Flat(h->transform()->position(), from_);
      if (d < bestDistance) {
        best = h;
        bestDistance = d;
      }
    }
  return best;
}

StackBox* BaseWorldSight::BoxToEmpty(int atLeast) const {
  StackBox* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (StackBox* box : eng::Live<StackBox>()) {
    if (box->CurrentStack < 1 || (box->CurrentStack < atLeast && !box->IsMax())) continue;
    const eng::Vec3 at = box->transform()->position();
    if (!InCircle(at, 0.5f)) continue;
    const float d = Flat(at, from_);
    if (d < bestDistance) {
      best = box;
      bestDistance = d;
    }
  }
  return best;
}

ChestController* BaseWorldSight::ChestToOpen() const {
  ChestController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (ChestController* chest : eng::Live<ChestController>()) {
    if (chest->Rewarded || !chest->IsInCircle()) continue;
    const eng::Vec3 at = chest->transform()->position();
    if (!InCircle(at, 0.5f)) continue;
    const float d = Flat(at, from_);
    if (d < bestDistance) {
      best = chest;
      bestDistance = d;
    }
  }
  return best;
}

NPCEnemyController* BaseWorldSight::NearestCreature(const EnemyGroupController& pack, const eng::Vec3& from) {
  NPCEnemyController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const auto& ref : pack.NPCEnemyControllers) {
    NPCEnemyController* creature = ref.Get();
    if (!creature || !creature->IsAlive() || !creature->gameObject()->activeInHierarchy()) continue;
    const eng::Vec3 at = creature->transform()->position();
    if (!InCircle(at, 0.5f)) continue;
    const float d = Flat(at, from);
    if (d < bestDistance) {
      best = creature;
      bestDistance = d;
    }
  }
  return best;
}

EnemyGroupController* BaseWorldSight::PackToFight(NPCEnemyController** nearest) const {
  EnemyGroupController* best = nullptr;
  NPCEnemyController* bestCreature = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (EnemyGroupController* pack : eng::Live<EnemyGroupController>()) {
    if (pack->IsLocked() || pack->allKilled || pack->AreAllDead()) continue;
    NPCEnemyController* creature = NearestCreature(*pack, from_);
    if (!creature) continue;
    const float d = Flat(creature->transform()->position(), from_);
    if (d < bestDistance) {
      best = pack;
      bestCreature = creature;
      bestDistance = d;
    }
  }
  if (nearest) *nearest = bestCreature;
  return best;
}

}  // namespace game

#include "game/economy/building_resource_disabler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/economy/building_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/player_level.h"

namespace game {

void BuildingResourceDisabler::Start() {
  buildingController = GetComponent<BuildingController>();
  BuildingController* building = buildingController.Get();
  if (!building) {
    eng::Log::Warning("BuildingResourceDisabler on '" + gameObject()->name + "' finds no building on its object", this);
    return;
  }
  if (building->IsUnlocked()) {
    SetHarvestables();
    return;
  }
  building->onUpgrade.Add(this, &BuildingResourceDisabler::OnUpgrade);
  PlayerLevelXPController::Instance().onLevelUp.Add(this, &BuildingResourceDisabler::SetHarvestables);
  subscribed_ = true;
}

// Also when destroyed while the order is still locked: the player-level event outlives the scene.
void BuildingResourceDisabler::OnDestroy() { Unsubscribe(); }

void BuildingResourceDisabler::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  if (BuildingController* building = buildingController.Get()) building->onUpgrade.Remove(this, &BuildingResourceDisabler::OnUpgrade);
  if (PlayerLevelXPController::IsCreated())
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &BuildingResourceDisabler::SetHarvestables);
}

void BuildingResourceDisabler::SetHarvestables() {
  const BuildingController* building = buildingController.Get();
  if (!building) return;
  const bool unlocked = building->IsUnlocked();
  for (const auto& ref : HarvestableControllers)
    if (HarvestableController* h = ref.Get()) h->gameObject()->SetActive(!unlocked);
  if (unlocked) Unsubscribe();
}

void BuildingResourceDisabler::OnUpgrade(BuildingController*) { SetHarvestables(); }

}  // namespace game

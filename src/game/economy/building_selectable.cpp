#include "game/economy/building_selectable.h"

#include "engine/core/game_object.h"
#include "game/economy/building_controller.h"

namespace game {

void BuildingSelectable::Awake() {
  building_ = gameObject()->GetComponentInParent<BuildingController>();
  InputSelectable::Awake();
}

bool BuildingSelectable::CanSelect() const {
  if (!InputSelectable::CanSelect()) return false;
  const BuildingController* building = building_.Get();
  if (!building) return true;
  if (!building->CurrentBuildingUpgradeData || building->GetLevelCheck() < building->GetBuildingUnlockLevel()) return false;
  for (const eng::Ref<eng::GameObject>& look : building->LevelRenders)
    if (look && look->activeInHierarchy()) return true;
  return false;
}

}  // namespace game

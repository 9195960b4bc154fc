// BuildingResourceDisabler: placeholder harvestables that stand in for a building's future output
// (a few trees where the lumber camp will be) until the building's order opens; from then on they
// are switched off for good.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class BuildingController;
class HarvestableController;

class BuildingResourceDisabler : public eng::Component {
 public:
  // ---- designer values ----
  std::vector<eng::Ref<HarvestableController>> HarvestableControllers;

  // ---- run-time ----
  eng::Ref<game::BuildingController> buildingController;  // on the same object

  // Shows the placeholders while the building's order is locked, hides them once it is open.
  void SetHarvestables();

  void Start() override;
  void OnDestroy() override;

 private:
  void OnUpgrade(BuildingController* building);
  void Unsubscribe();

  bool subscribed_ = false;
};

}  // namespace game

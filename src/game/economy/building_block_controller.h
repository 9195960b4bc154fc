// BuildingBlockController: a building whose site is covered by harvestables (trees, rocks). Until
// every one of them has been used up the building shows nothing and its order box stays hidden;
// the last one gone reveals the site with a camera presentation. The covering harvestables have to
// disappear for good when emptied (DestroyIfDepleted): one that regrows would block the site forever.
//
//   site->Harvestables = {tree, rock, rock};   // set by the scene builder, before the site wakes
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "game/economy/building_controller.h"

namespace game {

class HarvestableController;

class BuildingBlockController : public BuildingController {
 public:
  // ---- designer values ----
  std::vector<eng::Ref<HarvestableController>> Harvestables;
  // Played after each completed upgrade; empty: none.
  std::string UpgradeDialogId;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Forgets the harvestables that are gone (or going), then true when none is left.
  bool AreHarvestablesDepleted();
  // True without a land circle; otherwise true when every remaining harvestable stands inside it.
  bool AreAllHarvestableInCircle() const;
  // The list's length as it stands, without forgetting the gone ones first.
  int GetHarvestablesCount() const { return static_cast<int>(Harvestables.size()); }

  bool IsHidden() const override;

 protected:
  void UpdateLevelUnlock() override;
  void UpdateLevelRenders() override;
  bool CompleteUpgradeInternal() override;

 private:
  void OnHarvestableStateChange(bool ready);
  void UpdateUnlock(bool highlight);
  eng::Coroutine UnlockNextFrame();
  int RemainingHarvestables() const;
  void HighlightSite();

  // True while the site is being set up at load: a site found already clear then was revealed in an
  // earlier session and is not presented again.
  bool loading_ = false;
  std::vector<eng::Ref<HarvestableController>> subscribed_;
};

}  // namespace game

// HarvestableRegenController: a harvestable that refills all its stacks some time after it was
// emptied; the scene's HarvestableRegenUpdateController counts the time in coarse steps.
//
// HarvestableRegenUpdateController: the one clock of the scene for emptied regenerating
// harvestables. Every `RegenEverySecs` it adds the whole time since its previous step to each
// waiting entry, so a refill comes on the first step at which the added time passes `RegenTime`
// (up to one step early or late). Every base-world scene holds one.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/world/harvestable_controller.h"

namespace game {

class HarvestableRegenController : public HarvestableController {
 public:
  float RegenTime = 30.0f;   // seconds after the emptying
  float currentTimer = 0.0f;  // seconds counted since the emptying

  bool TryHarvest(HarvesterController* harvester, bool animateSpawn, int count,
                  const std::function<void(ProduceList)>& callback = {}) override;
  virtual void Regenerate();
  // One step of the refill clock, `seconds` long.
  void AdvanceTimer(float seconds);

 private:
  friend class HarvestableRegenUpdateController;
  bool waitingForRefill_ = false;
};

class HarvestableRegenUpdateController : public ComponentSingleton<HarvestableRegenUpdateController> {
 public:
  float RegenEverySecs = 5.0f;
  std::vector<eng::Ref<HarvestableRegenController>> HarvestableRegenControllers;
  float cummulativeSeconds = 0.0f;

  // Registers an emptied harvestable, once.
  void Add(HarvestableRegenController* harvestable);

  void Update() override;
};

}  // namespace game

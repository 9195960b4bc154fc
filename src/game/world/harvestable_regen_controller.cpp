#include "game/world/harvestable_regen_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

bool HarvestableRegenController::TryHarvest(HarvesterController* harvester, bool animateSpawn, int count,
                                            const std::function<void(ProduceList)>& callback) {
  const bool took = HarvestableController::TryHarvest(harvester, animateSpawn, count, callback);
  if (!CanHarvest() && !DestroyIfDepleted) {
    currentTimer = 0.0f;
    if (HarvestableRegenUpdateController* clock = HarvestableRegenUpdateController::Instance()) clock->Add(this);
    else eng::Log::Error("The scene has no HarvestableRegenUpdateController: '" + gameObject()->name + "' never refills", this);
  }
  return took;
}

void HarvestableRegenController::AdvanceTimer(float seconds) {
  if (CanHarvest() || currentStacks >= HarvestStacks) return;
  currentTimer += seconds;
  if (currentTimer > RegenTime) Regenerate();
}

void HarvestableRegenController::Regenerate() {
  currentTimer = 0.0f;
  currentStacks = HarvestStacks;
  SetReady(true, true);
}

void HarvestableRegenUpdateController::Add(HarvestableRegenController* harvestable) {
  if (!harvestable || harvestable->waitingForRefill_) return;
  harvestable->waitingForRefill_ = true;
  HarvestableRegenControllers.push_back(harvestable);
}

void HarvestableRegenUpdateController::Update() {
  cummulativeSeconds += eng::Time::deltaTime;
  if (!(cummulativeSeconds > RegenEverySecs)) return;
  // Compacts in place; entries added by a refill's listeners are stepped in this pass too.
  size_t kept = 0;
  for (size_t i = 0; i < HarvestableRegenControllers.size(); ++i) {
    HarvestableRegenController* h = HarvestableRegenControllers[i].Get();
    if (!h) continue;
    h->AdvanceTimer(cummulativeSeconds);
    if (h->CanHarvest()) {
      h->waitingForRefill_ = false;
      continue;
    }
    HarvestableRegenControllers[kept++] = h;
  }
  HarvestableRegenControllers.resize(kept);
  cummulativeSeconds = 0.0f;
}

}  // namespace game

#include "game/economy/worker_circle_inclusion_highlight_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/data_loader.h"
#include "game/data/records.h"
#include "game/economy/building_controller.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/economy/npc_worker_controller.h"
#include "game/economy/outside_worker_taker.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/npc_controller.h"

namespace game {

void WorkerCircleInclusionHighlightController::Awake() {
  // The worker first: the inclusion test may run as soon as the circle is listened to.
  if (!NPCWorkerController) NPCWorkerController = GetComponent<game::NPCWorkerController>();
  CircleInclusionHighlightController::Awake();
}

void WorkerCircleInclusionHighlightController::Start() {
  if (wasInclude) return;
  SetScared(true);
  ListenToCircle();
}

void WorkerCircleInclusionHighlightController::SetScared(bool scared) const {
  const game::NPCWorkerController* worker = NPCWorkerController.Get();
  const NPCController* npc = worker ? worker->Locomotion() : nullptr;
  if (eng::Animator* animator = npc ? npc->Animator.Get() : nullptr) animator->SetBool(kScaredBool, scared);
}

void WorkerCircleInclusionHighlightController::OnCircleChange(float /*diameter*/) {
  if (IsIncluded() || !InsideCircle()) return;
  SetScared(false);
  game::NPCWorkerController* worker = NPCWorkerController.Get();
  OutsideWorkerTaker* building = OutsideWorkerTaker::Of(AssignToBuilding.Get());
  if (worker && building) {
    building->ForceAssignOutsideWorker(BuildingsSlotController::Instance().CreateWorkerInstance(WorkerId), worker);
  } else {
    eng::Log::Error("Stranded worker '" + gameObject()->name + "' has " +
                        (worker ? "no building to join (AssignToBuilding)" : "no NPCWorkerController"),
                    this);
  }
  if (CameraHighlightController* highlights = CameraHighlightController::Instance()) highlights->Highlight(this, 1.0f);
  MarkIncluded();
}

// The presentation plays the worker's own reaction.
void WorkerCircleInclusionHighlightController::HighLightStart() {
  if (game::NPCWorkerController* worker = NPCWorkerController.Get()) worker->HighLightStart();
}

void WorkerCircleInclusionHighlightController::Highlight() {
  if (game::NPCWorkerController* worker = NPCWorkerController.Get()) worker->Highlight();
}

void WorkerCircleInclusionHighlightController::HighlightCompleted() {
  if (game::NPCWorkerController* worker = NPCWorkerController.Get()) worker->HighlightCompleted();
}

void WorkerCircleInclusionHighlightController::CheckDesign(std::vector<std::string>& problems,
                                                           const DataLoader& data) const {
  CircleInclusionHighlightController::CheckDesign(problems, data);
  if (!DestroyGObjectIfIncluded)
    problems.push_back("a stranded worker needs DestroyGObjectIfIncluded (its building spawns it after it joined)");
  if (!OutsideWorkerTaker::Of(AssignToBuilding.Get()))
    problems.push_back("AssignToBuilding does not name a building that takes outside workers");
  if (!data.GetWorkerData(WorkerId)) problems.push_back("WorkerId \"" + WorkerId + "\" is not a WORKERS row");
  // It needs a slot of its own kind at its building, some level.
  if (const auto* building = dynamic_cast<const BuildingController*>(AssignToBuilding.Get())) {
    int slots = 0;
    std::string hires;
    for (const BuildingUpgradeData& row : data.GetBuildingUpgradeData(building->Id)) {
      slots = std::max(slots, row.unitCount);
      if (!row.unitPrefab.empty()) hires = row.unitPrefab;
    }
    if (slots == 0)
      problems.push_back("its building \"" + building->Id + "\" has no worker slots at any level");
    else if (hires != WorkerId)
      problems.push_back("a \"" + WorkerId + "\" fills no slot of \"" + building->Id + "\", which hires \"" + hires + "\"");
  }
  if (!NPCWorkerController && !GetComponent<game::NPCWorkerController>())
    problems.push_back("a stranded worker needs an NPCWorkerController on its object");
}

}  // namespace game

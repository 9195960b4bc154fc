// OutsideWorkerTaker: a building that takes on a worker already standing in the world (a
// stranded worker the land circle reaches). The harvesting building implements it; tests use a
// small stand-in.
//
//   if (auto* taker = OutsideWorkerTaker::Of(building)) taker->ForceAssignOutsideWorker(record, worker);
#pragma once

#include "game/economy/slot_records.h"

namespace eng {
class Component;
}

namespace game {

class NPCWorkerController;

class OutsideWorkerTaker {
 public:
  // Employs `worker` (the object as it stands) with the new record, and gives the record a slot
  // when one is free.
  virtual void ForceAssignOutsideWorker(const WorkerRef& workerInstance, NPCWorkerController* worker) = 0;

  // The taker a designer's component reference stands for, or null when it is none (or gone).
  static OutsideWorkerTaker* Of(eng::Component* component) { return dynamic_cast<OutsideWorkerTaker*>(component); }

 protected:
  ~OutsideWorkerTaker() = default;
};

}  // namespace game

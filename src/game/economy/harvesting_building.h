// HarvestingBuilding: what the building's information panel needs of a building that employs
// workers: the change of its workers and whether any work for it now. The harvesting building
// implements it; tests give a panel a small stand-in.
#pragma once

#include "engine/core/event.h"

namespace game {

class HarvestingBuilding {
 public:
  // Raised whenever a worker of this building is added or removed.
  virtual eng::Event<>& WorkerAssignmentChange() = 0;
  // The worker objects working for it in the scene now.
  virtual int ActiveWorkerCount() const = 0;

 protected:
  ~HarvestingBuilding() = default;
};

}  // namespace game

// FixedWorkerEmployer: an employer without a building, for samples, benches and tests: workers
// harvest the row's `harvestId` into `box` and are held while `held` is set.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/records.h"
#include "game/economy/stack_box.h"
#include "game/economy/worker_employer.h"

namespace game {

class FixedWorkerEmployer : public eng::Component, public WorkerEmployer {
 public:
  BuildingUpgradeData row;
  eng::Ref<StackBox> box;
  bool held = false;

  const BuildingUpgradeData* WorkerRow() const override { return &row; }
  StackBox* WorkerStackBox() const override { return box.Get(); }
  bool WorkersHeld() const override { return held; }
  eng::Component* EmployerComponent() override { return this; }
};

}  // namespace game

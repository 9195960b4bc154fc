// WorkerEmployer: what a worker needs of the building that employs it. The harvesting building
// implements it; tests give a worker a small stand-in.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct BuildingUpgradeData;
class StackBox;
}  // namespace game

namespace eng {
class Component;
}  // namespace eng

namespace game {

class WorkerEmployer {
 public:
  // The building's row at its current level (its harvest id and box size); null when unknown.
  virtual const BuildingUpgradeData* WorkerRow() const = 0;
  // The box its workers fill; null when it has none.
  virtual StackBox* WorkerStackBox() const = 0;
  // The component that implements this: the worker checks it is still alive before each use.
  virtual eng::Component* EmployerComponent() = 0;
  // The building plays its upgrade animation: its workers wait.
  virtual bool WorkersHeld() const = 0;

 protected:
  ~WorkerEmployer() = default;
};

}  // namespace game

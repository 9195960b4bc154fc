// StackBoxTarget: what a harvester unloading its load needs of a stack box (the box itself lives
// with the economy, above this folder).
#pragma once

#include <string>

namespace eng {
class GameObject;
}

namespace game {

class StackBoxTarget {
 public:
  // Places the carried model (may be null: the unit is counted without one) and counts one unit.
  virtual void Add3DStack(eng::GameObject* model, const std::string& produceId, bool animate) = 0;
  virtual bool IsMax() const = 0;

 protected:
  ~StackBoxTarget() = default;
};

}  // namespace game

// AutoRotate: spins an object at a fixed rate (degrees per second about each axis).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

namespace game {

class AutoRotate : public eng::Component {
 public:
  eng::Vec3 rotation{0.0f, 90.0f, 0.0f};
  eng::Space space = eng::Space::Self;

  void Update() override;
};

}  // namespace game

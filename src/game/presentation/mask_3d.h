// Mask3D: moves its mesh's material into a chosen place of the opaque queue (2000 + offset), so
// masking geometry draws before (or after) what it hides.
#pragma once

#include "engine/core/component.h"

namespace game {

class Mask3D : public eng::Component {
 public:
  int RenderQueueOffset = 0;

  void Awake() override;
};

}  // namespace game

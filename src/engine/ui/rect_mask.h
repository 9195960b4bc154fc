// RectMask2D: clips the graphics below it to its rect on screen (the viewport of a scroll
// view). Pointers outside the rect do not hit what it clips. Nested masks intersect.
#pragma once

#include "engine/core/component.h"

namespace eng {

class RectMask2D : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace eng

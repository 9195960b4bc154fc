// GridLayout: lays the active children of a UI element out in rows of Columns cells from the top
// down, centred across, and sizes the element to hold them all, so it can be the content of a
// vertical scroll view. It arranges again whenever the number of active children changes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class GridLayout : public eng::Component {
 public:
  // Designer-set, in layout units.
  int Columns = 2;
  eng::Vec2 CellSize{440.0f, 560.0f};
  eng::Vec2 Spacing{40.0f, 40.0f};
  float PaddingTop = 40.0f;
  float PaddingBottom = 40.0f;

  void LateUpdate() override;
  void Arrange();

 private:
  int arranged_ = -1;
};

}  // namespace game

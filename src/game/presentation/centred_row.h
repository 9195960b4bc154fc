// CentredRow: lays the active children of a UI element out in one centred row (or column),
// Spacing layout units apart from centre to centre, whenever the number of active children
// changes. When they would spread wider than MaxExtent, the row shrinks them to fit. The
// level-end screens hang their rewards under one and stack their buttons in another, so the
// screen closes up around whatever shows.
#pragma once

#include "engine/core/component.h"

namespace game {

class CentredRow : public eng::Component {
 public:
  // Designer-set.
  float Spacing = 240.0f;
  float MaxExtent = 1.0e9f;
  bool Vertical = false;  // a column from the top down

  void LateUpdate() override;
  // Places the children now.
  void Arrange();

 private:
  int arranged_ = -1;  // children counted at the last arrangement
};

}  // namespace game

// Shadow: draws a graphic a second time behind itself, offset and tinted, for legible text and
// lifted panels.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Shadow : public Component {
 public:
  Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
  Vec2 effectDistance{3.0f, -3.0f};  // layout units
  bool useGraphicAlpha = true;       // multiply by the graphic's own alpha

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace eng

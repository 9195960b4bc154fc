// Shadow: draws a graphic a second time behind itself, offset and tinted, for legible text and
// lifted panels. Outline: draws it four more times behind itself, moved diagonally each way,
// so a text keeps a dark rim on any background (numbers over bright effects). An element may
// have both: the shadow goes furthest back, then the outline, then the graphic.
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

class Outline : public Component {
 public:
  Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
  Vec2 effectDistance{2.0f, 2.0f};  // layout units each way: copies at (±x, ±y)
  bool useGraphicAlpha = true;      // multiply by the graphic's own alpha

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace eng

// UiImage: the UI image widget, a sprite (or a plain colour) drawn over the element's rect.
// (eng::Image is the CPU picture a texture is made from, hence the prefix.)
//   Simple: the whole sprite stretched over the rect (or fitted inside it with preserveAspect).
//   Sliced: nine-slice; the sprite's borders keep their size and the centre stretches.
//   Filled: part of the sprite, fillAmount in [0, 1], growing horizontally, vertically or
//           radially (90, 180 or 360 degrees around a corner, an edge or the centre).
// Border sizes are in layout units: sprite pixels x 100 / pixelsPerUnit, divided by
// pixelsPerUnitMultiplier.
#pragma once

#include <memory>

#include "engine/ui/graphic.h"

namespace eng {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3;
// Radial180 and Radial360 Bottom 0, Left 1, Top 2, Right 3.
namespace FillOrigin {
inline constexpr int Left = 0, Right = 1, Bottom = 0, Top = 1;
inline constexpr int BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3;
inline constexpr int RadialBottom = 0, RadialLeft = 1, RadialTop = 2, RadialRight = 3;
}  // namespace FillOrigin

class UiImage : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // drawn clamped to [0, 1]
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1.0f;

  // Sizes the rect to the sprite's own size in layout units.
  void SetNativeSize();

  void Populate(UiMeshWriter& out, const UiNode& node) override;

 private:
  void PopulateSliced(UiMeshWriter& out, const UiNode& node, Color c);
  void PopulateFilled(UiMeshWriter& out, const UiNode& node, Color c);
};

}  // namespace eng

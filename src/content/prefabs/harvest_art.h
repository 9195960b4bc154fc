// What the base world's resources share: the colour rule of their looks (as they are, or faded
// for a resource the land circle has not reached yet).
#pragma once

#include "engine/core/color.h"

namespace content::harvest_art {

using Paint = eng::Color (*)(eng::Color);

inline eng::Color AsIs(eng::Color c) { return c; }
// A cool blue-grey silhouette that keeps a little of the shading: "not yet yours".
inline eng::Color Faded(eng::Color c) {
  const float grey = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
  return eng::Color(0.3f + 0.3f * grey, 0.36f + 0.3f * grey, 0.42f + 0.3f * grey, c.a);
}

}  // namespace content::harvest_art

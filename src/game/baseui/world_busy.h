// Whether the base world is busy presenting something (a camera highlight or the land circle's
// growth): the resource panels step aside for it.
#pragma once

#include "game/presentation/scene_links.h"

namespace game {

inline bool IsWorldPresenting() {
  if (const HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  const LandCircleLink* circle = SceneLinks::LandCircle();
  return circle && circle->IsAnimating();
}

}  // namespace game

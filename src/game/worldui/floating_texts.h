// Floating texts: short messages and amounts that rise from a world position and fade, shown as
// one-shot context panels of a template (see FloatingTextContextUI). They sit with the panels
// because they are panels; effects and rules below this layer never need them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace game {

class FloatingTexts {
 public:
  // A panel of template `contextUI` at the world position; with firstSiblings it goes behind the
  // other panels. Nothing shows when the scene has no context-panel controller.
  static void DisplayFloatingText(const std::string& value, const eng::Vec3& pos, const std::string& contextUI,
                                  bool firstSiblings);
  // "+<amount>" in the short coin format.
  static void DisplaySCFloatingText(int64_t value, const eng::Vec3& pos, const std::string& contextUI, bool firstSiblings);
  // At the middle of the main camera's view, in front of the other UI ("Not enough coins").
  static void DisplayOverlayFloatingText(const std::string& text, const std::string& contextUI);
  // "+<amount>" at the middle of the world camera's view.
  static void DisplayOverlaySCFloatingText(int64_t value, const std::string& contextUI);
};

}  // namespace game

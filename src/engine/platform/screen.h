// The size of the screen (the window's drawable area) in pixels, and its density. The platform
// writes them when the window opens or resizes; headless runs keep the portrait phone default of
// 1080 x 1920 with the density unknown.
#pragma once

#include <algorithm>

namespace eng {

struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  // Drawable pixels per inch as the display reports it; 0 when it reports nothing.
  static inline float dpi = 0.0f;

  // A screen that says nothing of its size is taken for a phone held upright: its shorter side
  // about this wide.
  static constexpr float kAssumedShortSideMillimetres = 68.0f;

  static void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }
  static void SetDpi(float value) { dpi = value > 0.0f ? value : 0.0f; }
  static void ResetToDefault() {
    SetSize(1080, 1920);
    dpi = 0.0f;
  }
  // Pixels per millimetre: from the reported density, or from the phone assumption.
  static float PixelsPerMillimetre() {
    if (dpi > 0.0f) return dpi / 25.4f;
    return static_cast<float>(std::min(width, height)) / kAssumedShortSideMillimetres;
  }
};

}  // namespace eng

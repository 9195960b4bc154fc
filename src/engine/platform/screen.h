// The size of the screen (the window's drawable area) in pixels. The platform writes it when the
// window opens or resizes; headless runs keep the portrait phone default of 1080 x 1920.
#pragma once

namespace eng {

struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;

  static void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }
  static void ResetToDefault() { SetSize(1080, 1920); }
};

}  // namespace eng

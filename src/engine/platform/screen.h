// The size of the screen the game draws on, in pixels, and its density. The platform writes the
// window's drawable size and density when the window opens or resizes; headless runs keep the
// portrait phone default of 1080 x 1920 with the density unknown.
//
// A portrait game framed in any window: with maxAspect set (width / height, 9 / 16 for a phone
// game), a window wider than that shows the game in a centred frame of that shape, with bars
// left and right, as portrait games do on tablets and desktops. `width` and `height` are the
// frame's size, so cameras, canvases and everything that lays out by the screen work inside the
// frame without knowing about it; only the platform (input) and the renderer (viewports) see the
// window and where the frame sits in it (frameX, frameY from the window's bottom-left corner).
#pragma once

#include <algorithm>

namespace eng {

struct Screen {
  static inline int width = 1080;
  static inline int height = 1920;
  static inline int windowWidth = 1080;
  static inline int windowHeight = 1920;
  static inline int frameX = 0;
  static inline int frameY = 0;
  static inline float maxAspect = 0.0f;  // 0: the frame is the whole window
  // Drawable pixels per inch as the display reports it; 0 when it reports nothing.
  static inline float dpi = 0.0f;

  // A screen that says nothing of its size is taken for a phone held upright: its shorter side
  // about this wide.
  static constexpr float kAssumedShortSideMillimetres = 68.0f;

  // The window's drawable size; the frame follows.
  static void SetSize(int w, int h) {
    windowWidth = w > 0 ? w : 1;
    windowHeight = h > 0 ? h : 1;
    Reframe();
  }
  static void SetMaxAspect(float aspect) {
    maxAspect = aspect > 0.0f ? aspect : 0.0f;
    Reframe();
  }
  static void SetDpi(float value) { dpi = value > 0.0f ? value : 0.0f; }
  static void ResetToDefault() {
    maxAspect = 0.0f;
    SetSize(1080, 1920);
    dpi = 0.0f;
  }
  // Pixels per millimetre: from the reported density, or from the phone assumption (the frame's
  // shorter side, the phone-shaped part of the window).
  static float PixelsPerMillimetre() {
    if (dpi > 0.0f) return dpi / 25.4f;
    return static_cast<float>(std::min(width, height)) / kAssumedShortSideMillimetres;
  }
  // A window point (pixels, bottom-left origin) in frame pixels; outside the frame it reads
  // below 0 or beyond width.
  static float WindowToFrameX(float x) { return x - static_cast<float>(frameX); }
  static float WindowToFrameY(float y) { return y - static_cast<float>(frameY); }

 private:
  static void Reframe() {
    width = windowWidth;
    height = windowHeight;
    if (maxAspect > 0.0f && static_cast<float>(windowWidth) > static_cast<float>(windowHeight) * maxAspect)
      width = std::max(1, static_cast<int>(static_cast<float>(windowHeight) * maxAspect + 0.5f));
    frameX = (windowWidth - width) / 2;
    frameY = 0;
  }
};

}  // namespace eng

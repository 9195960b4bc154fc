// The headless platform: no window, no sound, a simulated clock of fixed frames.
#pragma once

#include "engine/platform/platform.h"

namespace eng {

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
  bool Init() override { return true; }
  void PumpEvents() override {}
  double WaitForNextFrame() override { return frameSeconds_; }

 private:
  double frameSeconds_;
};

}  // namespace eng

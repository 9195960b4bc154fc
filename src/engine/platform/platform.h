// The platform template: what every backend (headless, SDL) provides to the main loop.
#pragma once

#include <string>

namespace eng {

class Platform {
 public:
  virtual ~Platform() = default;
  // False (with a logged reason) when the backend cannot start.
  virtual bool Init() = 0;
  // Turns pending OS events into queued input and application notifications.
  virtual void PumpEvents() = 0;
  // Seconds since the previous frame, after pacing to the target frame rate.
  virtual double WaitForNextFrame() = 0;
  virtual void Present() {}
  virtual bool SaveScreenshot(const std::string& /*path*/) { return false; }
  virtual void Shutdown() {}
};

}  // namespace eng

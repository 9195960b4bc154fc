// The SDL2 platform: a resizable, high-DPI aware window with an OpenGL context (desktop 3.3 core,
// or OpenGL ES 3.0 where that is what the system offers or when asked for), vsync and pacing to the target frame
// rate, mouse and finger input, the application lifecycle, and screenshots. It installs the
// renderer; game code never sees SDL or GL.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace eng {

struct SdlPlatformOptions {
  int width = 540;  // window size in points (portrait phone proportions)
  int height = 960;
  std::string title = "Glyphward";
  // Report exactly 1 / targetFrameRate per frame and never wait: repeatable runs (screenshots).
  bool fixedTimestep = false;
  bool vsync = true;
  // Only an OpenGL ES 3.0 context, the phone's path (also with GLYPHWARD_GLES=1 in the environment):
  // a shader that only desktop GL accepts fails here, not on a phone.
  bool forceGles = false;
};

class SdlPlatform final : public Platform {
 public:
  explicit SdlPlatform(SdlPlatformOptions options = {});
  ~SdlPlatform() override;

  bool Init() override;
  void PumpEvents() override;
  double WaitForNextFrame() override;
  void Present() override;
  bool SaveScreenshot(const std::string& path) override;
  void Shutdown() override;

  // True when the context is OpenGL ES (after Init).
  bool usesGles() const;

 private:
  struct State;
  SdlPlatformOptions options_;
  std::unique_ptr<State> state_;
};

}  // namespace eng

// Shared by the tests that draw through a real OpenGL context (SDL's offscreen driver, EGL on Mesa).
#pragma once

#include <cstdlib>
#include <cstring>

namespace testing_support {

// llvmpipe compiles shaders with LLVM's JIT, which registers unwind tables under a lock that the
// sanitizer's slow unwinder (fast_unwind_on_malloc=0) takes again from malloc: the process hangs.
inline bool SanitizerWouldDeadlockTheJit() {
#if defined(__SANITIZE_ADDRESS__)
  const char* lsan = std::getenv("LSAN_OPTIONS");
  const char* asan = std::getenv("ASAN_OPTIONS");
  return (lsan && std::strstr(lsan, "fast_unwind_on_malloc=0")) || (asan && std::strstr(asan, "fast_unwind_on_malloc=0"));
#else
  return false;
#endif
}

// Without a display, draw on SDL's offscreen driver.
inline void UseOffscreenVideoWithoutADisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

}  // namespace testing_support

// How CPU-side textures and meshes hand their GPU objects back when they die. The GL backend sets
// these while it has a context and clears them at shutdown, so objects that outlive the context
// (static caches at exit) release nothing.
#pragma once

#include <cstdint>

namespace eng {

struct GpuRelease {
  static inline void (*texture)(uint32_t handle) = nullptr;
  static inline void (*mesh)(uint32_t vao, uint32_t vbo, uint32_t ibo) = nullptr;
};

}  // namespace eng

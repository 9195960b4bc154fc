// How CPU-side textures and meshes hand their GPU objects back when they die. The GL backend sets
// these while it has a context and clears them at shutdown, so objects that outlive the context
// (static caches at exit) release nothing.
//
// GPU names belong to the context that made them. Each context the backend starts gets a new
// serial; a texture or mesh holding names of an earlier context (the window was re-created, or
// a phone lost its context in the background) uploads itself again and never frees those names
// in the new context, where they may belong to someone else.
#pragma once

#include <cstdint>

namespace eng {

struct GpuRelease {
  static inline void (*texture)(uint32_t handle) = nullptr;
  static inline void (*mesh)(uint32_t vao, uint32_t vbo, uint32_t ibo) = nullptr;
  static inline uint32_t context = 0;  // serial of the live context; 0 when there is none
  static bool Live(uint32_t ownerContext) { return ownerContext != 0 && ownerContext == context; }
};

}  // namespace eng

// Triangle meshes: positions, normals and uvs with 32-bit indices. The renderer uploads a mesh on
// first use and again when `version` changes; headless code only reads the CPU data.
//
// Winding: seen from outside, cross(b - a, c - a) points along the outward normal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace eng {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string n) : name(std::move(n)) {}
  Mesh(const Mesh& other);  // copies the geometry, not the GPU buffers
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Bounds bounds;

  void RecalculateBounds();
  // Call after editing vertices or indices so the renderer uploads them again.
  void MarkChanged() { ++version; }

  uint32_t version = 1;
  // Owned by the renderer backend.
  uint32_t gpuVao = 0, gpuVbo = 0, gpuIbo = 0, gpuVersion = 0;
  uint32_t gpuContext = 0;  // the context the names belong to (see gpu_release.h)
};

}  // namespace eng

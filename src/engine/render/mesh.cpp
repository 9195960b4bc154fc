#include "engine/render/mesh.h"

#include <limits>

#include "engine/render/internal/gpu_release.h"

namespace eng {

// The GPU names stay 0 in the copy, so two meshes never release the same buffers.
Mesh::Mesh(const Mesh& other) : name(other.name), vertices(other.vertices), indices(other.indices), bounds(other.bounds) {}

Mesh::~Mesh() {
  if (gpuVao && GpuRelease::mesh && GpuRelease::Live(gpuContext)) GpuRelease::mesh(gpuVao, gpuVbo, gpuIbo);
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds{};
    return;
  }
  // Starting from inverted extremes lets the first vertex set both corners.
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

}  // namespace eng

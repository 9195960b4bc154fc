// The draw list: what one camera sees this frame, sorted and batched, built on the CPU without
// touching the GPU (so it is tested and benchmarked headless). The GL backend only replays it.
//
// Order: opaque renderers (queue <= 2500) by queue, then front to back; then the blob shadows;
// then blended renderers by queue, sorting layer, sorting order and distance (far first).
// Sprites, lines, particles and shadows are written as world-space triangles into one vertex
// array, in draw order, so that neighbours with the same texture and blend share one batch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace eng {

class Camera;
class Mesh;
class Renderer;
class Texture;

// Material values after the renderer's overrides.
struct DrawParams {
  Color color = Color::White();
  float shnIntense = 0.0f;
  Color overlay = Color::White();
  float overlayAmount = 0.0f;
  Vec2 scroll{0.0f};
  Vec4 mainTexST{1.0f, 1.0f, 0.0f, 0.0f};  // scale, offset
  const Texture* texture = nullptr;
};

struct DrawItem {
  const Renderer* renderer = nullptr;
  const Material* material = nullptr;
  DrawParams params;
  Mat4 model{1.0f};
  const Mesh* mesh = nullptr;  // meshes only
  int queue = 0;
  int layerValue = 0;
  int order = 0;
  float depth = 0.0f;  // along the camera's forward
  uint64_t id = 0;     // creation order: the last tie-break, so the order is deterministic
};

// Vertex of the dynamic geometry: colour and overlay already resolved.
struct DynamicVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
  Color overlay;  // rgb and, in a, the overlay amount
};

enum class BatchKind : uint8_t { Mesh, Dynamic };

struct DrawBatch {
  BatchKind kind = BatchKind::Dynamic;
  ShaderKind shader = ShaderKind::Sprite;
  BlendMode blend = BlendMode::Alpha;
  bool depthWrite = false;
  bool colorWrite = true;
  bool shadow = false;               // ground decals: drawn with a depth offset
  const Texture* texture = nullptr;  // null: white
  uint32_t item = 0;                 // meshes: the item drawn
  uint32_t firstIndex = 0;           // dynamic: range in `indices`
  uint32_t indexCount = 0;
};

class DrawList {
 public:
  // Camera state for the backend and for billboards.
  Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vec3 cameraPosition{0.0f}, cameraForward{0.0f, 0.0f, 1.0f}, cameraRight{1.0f, 0.0f, 0.0f}, cameraUp{0.0f, 1.0f, 0.0f};
  bool orthographic = false;
  // Screen pixels per world unit: orthographic cameras have one scale, perspective ones divide
  // `pixelsPerUnit` by the depth.
  float pixelsPerUnit = 1.0f;
  float PixelsPerUnitAt(float depth) const { return orthographic ? pixelsPerUnit : pixelsPerUnit / std::max(depth, 1e-3f); }

  std::vector<DrawItem> items;      // in registry order; batches refer to them by index
  std::vector<DrawBatch> batches;   // in draw order
  std::vector<DynamicVertex> vertices;
  std::vector<uint32_t> indices;
  size_t culled = 0;                // renderers outside the view this frame

  void Clear();

  // Geometry writers used by renderers (positions in world space). Each returns the index of the
  // first vertex written.
  uint32_t AddQuad(const Vec3 corners[4], const Vec2 uvs[4], const Color& color, const Color& overlay);
  uint32_t AddVertex(const DynamicVertex& v) {
    vertices.push_back(v);
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

  // A shadow caster's world bounds (scratch of the build).
  struct Blob {
    Vec3 center, extents;
  };
  // Compact sort record: sorting these instead of whole items keeps the sort in cache.
  struct SortKey {
    uint64_t primary;  // queue, then shader (opaque) or layer and order (blended)
    float depth;       // ascending; blended items store minus the depth (far first)
    uint32_t item;
    uint64_t id;
  };

 private:
  friend struct DrawListBuilder;
  std::vector<SortKey> order_;  // scratch: sorted item indices
  std::vector<Blob> blobs_;      // scratch: shadow casters
};

// Fills `list` with what `camera` sees (enabled renderers on active objects in its culling mask).
void BuildDrawList(const Camera& camera, DrawList& list);

// The resolved values of a material after a renderer's overrides.
DrawParams ResolveParams(const Material& material, const PropertySheet& overrides);

}  // namespace eng

// The contract between the UI toolkit and the renderer: each frame the UI turns every visible
// canvas into screen-space triangles, batched by texture and clip rectangle, in draw order
// (later siblings on top). The renderer draws the batches after the world, with a projection
// of 0..Screen width by 0..Screen height pixels (origin at the bottom left).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"

namespace eng {

class Texture;

struct UiVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;
  Color color;    // final colour, opacity groups applied
};

struct UiBatch {
  const Texture* texture = nullptr;  // null: plain colour (a white texel)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clip = false;
  Rect clipRect;  // screen pixels, when clip
  bool alphaTexture = false;  // texture holds coverage in alpha only (font atlas)
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

// Fills `out` with every active canvas, in order. Implemented by the UI toolkit.
void BuildUiMesh(UiMesh& out);
// The same in two parts, for a world pass drawn between them: the canvas layers sorted below
// `splitOrder` into `below`, the others into `above` (the UI is walked once).
void BuildUiMeshSplit(UiMesh& below, UiMesh& above, int splitOrder);

}  // namespace eng

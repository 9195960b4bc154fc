// Appends UI geometry to a UiMesh: local-space vertices placed on screen through a UiNode,
// batched by texture and clip rect in the order they are written. A batch continues while the
// texture and clip stay the same, so consecutive images of one atlas cost one draw call.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ui_frame.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class Texture;

class UiMeshWriter {
 public:
  UiMeshWriter(UiMesh& mesh, const std::vector<Rect>& clips) : mesh_(mesh), clips_(clips) {}

  // Selects the texture (null: plain colour) for what follows under the node's clip.
  void Use(const UiNode& node, const Texture* texture, bool alphaTexture = false);
  uint32_t Vertex(const UiNode& node, Vec2 local, Vec2 uv, Color color);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  // An axis-aligned rectangle in local units; skipped when it lies outside the clip rect.
  void Quad(const UiNode& node, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
  // False when a local rectangle lies wholly outside the node's clip rect.
  bool Visible(const UiNode& node, const Rect& local) const;

  // While set, vertices are moved by `offset` local units and take `color` (the graphic's alpha
  // multiplied in when multiplyAlpha): how a Shadow draws a copy of its graphic.
  void SetShadow(Vec2 offset, Color color, bool multiplyAlpha);
  void ClearShadow() { shadow_ = false; }

 private:
  UiMesh& mesh_;
  const std::vector<Rect>& clips_;
  Vec2 shadowOffset_{0.0f};
  Color shadowColor_;
  bool shadow_ = false;
  bool shadowAlpha_ = true;
};

}  // namespace eng

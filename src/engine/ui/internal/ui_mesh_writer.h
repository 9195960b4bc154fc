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
  uint32_t Vertex(const UiNode& node, Vec2 local, Vec2 uv, Color color) {
    if (shadow_) ShadowVertex(local, color, node.alpha);
    mesh_.vertices.push_back(UiVertex{node.ToScreen(local), uv, color});
    return static_cast<uint32_t>(mesh_.vertices.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    mesh_.indices.push_back(a);
    mesh_.indices.push_back(b);
    mesh_.indices.push_back(c);
    mesh_.batches.back().indexCount += 3;
  }
  // An axis-aligned rectangle in local units; skipped when it lies outside the clip rect.
  void Quad(const UiNode& node, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color);
  // A nine-slice: the 4 x 4 grid of vertices at xs by ys (local units) with texture coordinates
  // us by vs, and its nine cells (the centre one only when fillCenter). Empty cells are skipped.
  void NineSlice(const UiNode& node, const float (&xs)[4], const float (&ys)[4], const float (&us)[4], const float (&vs)[4],
                 Color color, bool fillCenter);
  // False when a local rectangle lies wholly outside the node's clip rect.
  bool Visible(const UiNode& node, const Rect& local) const;

  // While set, vertices are moved by `offset` local units and take `color` (the graphic's alpha
  // multiplied in when multiplyAlpha): how a Shadow draws a copy of its graphic.
  void SetShadow(Vec2 offset, Color color, bool multiplyAlpha);
  void ClearShadow() { shadow_ = false; }

 private:
  // Moves a vertex by the shadow offset and gives it the shadow's colour.
  void ShadowVertex(Vec2& local, Color& color, float groupAlpha) const;

  UiMesh& mesh_;
  const std::vector<Rect>& clips_;
  Vec2 shadowOffset_{0.0f};
  Color shadowColor_;
  bool shadow_ = false;
  bool shadowAlpha_ = true;
};

}  // namespace eng

#include "engine/ui/internal/ui_mesh_writer.h"

#include <algorithm>

namespace eng {

void UiMeshWriter::Use(const UiNode& node, const Texture* texture, bool alphaTexture) {
  const bool clip = node.clip >= 0;
  const Rect clipRect = clip ? clips_[static_cast<size_t>(node.clip)] : Rect{};
  if (!mesh_.batches.empty()) {
    const UiBatch& last = mesh_.batches.back();
    // Clip rects are compared by value, so nodes with different clip indices but equal rects still
    // share a batch.
    if (last.texture == texture && last.alphaTexture == alphaTexture && last.clip == clip && (!clip || last.clipRect == clipRect))
      return;
    if (last.indexCount == 0) mesh_.batches.pop_back();  // nothing was written with it
  }
  UiBatch b;
  b.texture = texture;
  b.alphaTexture = alphaTexture;
  b.clip = clip;
  b.clipRect = clipRect;
  // The batch starts at the current end of the index buffer; its count grows as geometry is
  // appended.
  b.firstIndex = static_cast<uint32_t>(mesh_.indices.size());
  mesh_.batches.push_back(b);
}

void UiMeshWriter::ShadowVertex(Vec2& local, Color& color, float groupAlpha) const {
  local += shadowOffset_;
  // With shadowAlpha_ set, a shadow alpha of 0.5 over a vertex alpha of 0.4 gives 0.2. Otherwise
  // the vertex alpha is ignored and only the node's group alpha scales the shadow.
  color = shadowColor_.WithAlpha(shadowAlpha_ ? shadowColor_.a * color.a : shadowColor_.a * groupAlpha);
}

bool UiMeshWriter::Visible(const UiNode& node, const Rect& local) const {
  if (node.clip < 0) return true;
  const Rect& clip = clips_[static_cast<size_t>(node.clip)];
  // A node may be rotated, so all four corners go into the screen bounds. The box can be larger
  // than the shape, so a rotated rectangle just outside the clip may still count as visible.
  Vec2 a = node.ToScreen(local.min()), b = node.ToScreen(local.max());
  Vec2 c = node.ToScreen(Vec2(local.xMin(), local.yMax())), d = node.ToScreen(Vec2(local.xMax(), local.yMin()));
  Vec2 lo = glm::min(glm::min(a, b), glm::min(c, d)), hi = glm::max(glm::max(a, b), glm::max(c, d));
  return clip.Overlaps(Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

void UiMeshWriter::Quad(const UiNode& node, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
  if (max.x <= min.x || max.y <= min.y) return;
  if (!Visible(node, Rect{min.x, min.y, max.x - min.x, max.y - min.y})) return;
  if (shadow_) {
    uint32_t i0 = Vertex(node, min, uvMin, color), i1 = Vertex(node, Vec2(min.x, max.y), Vec2(uvMin.x, uvMax.y), color);
    uint32_t i2 = Vertex(node, max, uvMax, color), i3 = Vertex(node, Vec2(max.x, min.y), Vec2(uvMax.x, uvMin.y), color);
    Triangle(i0, i1, i2);
    Triangle(i2, i3, i0);
    return;
  }
  // The common case written straight into the buffers: this is the UI's inner loop.
  const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
  mesh_.vertices.resize(base + 4);
  // Taken after the resize, which may move the buffer.
  UiVertex* v = &mesh_.vertices[base];
  // One corner and two edge vectors give the other three corners without further ToScreen calls.
  const Vec2 o = node.ToScreen(min), dx = node.axisX * (max.x - min.x), dy = node.axisY * (max.y - min.y);
  v[0] = UiVertex{o, uvMin, color};
  v[1] = UiVertex{o + dy, Vec2(uvMin.x, uvMax.y), color};
  v[2] = UiVertex{o + dx + dy, uvMax, color};
  v[3] = UiVertex{o + dx, Vec2(uvMax.x, uvMin.y), color};
  const size_t first = mesh_.indices.size();
  mesh_.indices.resize(first + 6);
  uint32_t* idx = &mesh_.indices[first];
  idx[0] = base;
  idx[1] = base + 1;
  idx[2] = base + 2;
  idx[3] = base + 2;
  idx[4] = base + 3;
  idx[5] = base;
  mesh_.batches.back().indexCount += 6;
}

// Unlike Quad, this makes no clip test. All 16 vertices are written even when some cells are
// skipped, which keeps the index y * 4 + x valid.
void UiMeshWriter::NineSlice(const UiNode& node, const float (&xs)[4], const float (&ys)[4], const float (&us)[4],
                            const float (&vs)[4], Color color, bool fillCenter) {
  uint32_t v[16];
  if (shadow_) {
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) v[y * 4 + x] = Vertex(node, Vec2(xs[x], ys[y]), Vec2(us[x], vs[y]), color);
  } else {
    // Written straight into the buffers: panels and buttons are most of a screen's vertices.
    const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
    mesh_.vertices.resize(base + 16);
    UiVertex* out = &mesh_.vertices[base];
    for (int y = 0; y < 4; ++y) {
      const Vec2 row = node.origin + node.axisY * ys[y];
      for (int x = 0; x < 4; ++x) {
        out[y * 4 + x] = UiVertex{row + node.axisX * xs[x], Vec2(us[x], vs[y]), color};
        v[y * 4 + x] = base + static_cast<uint32_t>(y * 4 + x);
      }
    }
  }
  uint32_t cells[9 * 6];
  int n = 0;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      // A left border of zero width makes xs[1] equal xs[0], which drops that column's three
      // cells.
      if ((x == 1 && y == 1 && !fillCenter) || xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
      uint32_t bl = v[y * 4 + x], br = v[y * 4 + x + 1], tl = v[(y + 1) * 4 + x], tr = v[(y + 1) * 4 + x + 1];
      // Same corner order as Quad, so both wind the same way.
      const uint32_t quad[6] = {bl, tl, tr, tr, br, bl};
      for (uint32_t i : quad) cells[n++] = i;
    }
  mesh_.indices.insert(mesh_.indices.end(), cells, cells + n);
  mesh_.batches.back().indexCount += static_cast<uint32_t>(n);
}

// Stays in force for every later vertex until ClearShadow or another SetShadow.
void UiMeshWriter::SetShadow(Vec2 offset, Color color, bool multiplyAlpha) {
  shadow_ = true;
  shadowOffset_ = offset;
  shadowColor_ = color;
  shadowAlpha_ = multiplyAlpha;
}

}  // namespace eng

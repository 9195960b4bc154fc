#include "engine/ui/ui_mesh_writer.h"

#include <algorithm>

namespace eng {

void UiMeshWriter::Use(const UiNode& node, const Texture* texture, bool alphaTexture) {
  const bool clip = node.clip >= 0;
  const Rect clipRect = clip ? clips_[static_cast<size_t>(node.clip)] : Rect{};
  if (!mesh_.batches.empty()) {
    const UiBatch& last = mesh_.batches.back();
    if (last.texture == texture && last.alphaTexture == alphaTexture && last.clip == clip && (!clip || last.clipRect == clipRect))
      return;
    if (last.indexCount == 0) mesh_.batches.pop_back();  // nothing was written with it
  }
  UiBatch b;
  b.texture = texture;
  b.alphaTexture = alphaTexture;
  b.clip = clip;
  b.clipRect = clipRect;
  b.firstIndex = static_cast<uint32_t>(mesh_.indices.size());
  mesh_.batches.push_back(b);
}

uint32_t UiMeshWriter::Vertex(const UiNode& node, Vec2 local, Vec2 uv, Color color) {
  if (shadow_) {
    local += shadowOffset_;
    float a = shadowAlpha_ ? shadowColor_.a * color.a : shadowColor_.a * node.alpha;
    color = shadowColor_.WithAlpha(a);
  }
  mesh_.vertices.push_back(UiVertex{node.ToScreen(local), uv, color});
  return static_cast<uint32_t>(mesh_.vertices.size() - 1);
}

void UiMeshWriter::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  mesh_.indices.push_back(a);
  mesh_.indices.push_back(b);
  mesh_.indices.push_back(c);
  mesh_.batches.back().indexCount += 3;
}

bool UiMeshWriter::Visible(const UiNode& node, const Rect& local) const {
  if (node.clip < 0) return true;
  const Rect& clip = clips_[static_cast<size_t>(node.clip)];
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
  UiVertex* v = &mesh_.vertices[base];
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

void UiMeshWriter::SetShadow(Vec2 offset, Color color, bool multiplyAlpha) {
  shadow_ = true;
  shadowOffset_ = offset;
  shadowColor_ = color;
  shadowAlpha_ = multiplyAlpha;
}

}  // namespace eng

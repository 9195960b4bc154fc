/*
 * Builds a camera-facing ribbon from a list of points. AppendGeometry measures the line's length,
 * then emits a left and right vertex per point, joins each pair to the previous one with two
 * triangles, and adds round caps to open lines. Vertices come out in world space and depend on the
 * camera stored in the draw list, so the geometry suits only that view. Both bounds and geometry
 * honour useWorldSpace.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "engine/render/draw_list.h"

namespace eng {

// A negative count is treated as 0.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0.0f)); }

void LineRenderer::SetPosition(int index, const Vec3& p) {
  // An index out of range is ignored; SetPosition never grows the list.
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3(0.0f);
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) { positions_ = positions; }

Vec3 LineRenderer::WorldPoint(size_t i) const {
  return useWorldSpace ? positions_[i] : transform()->TransformPoint(positions_[i]);
}

Bounds LineRenderer::bounds() const {
  // Without points there is no extent, so the box is empty and sits at the object's position.
  if (positions_.empty()) return Bounds{transform()->position(), Vec3(0.0f)};
  Vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (size_t i = 0; i < positions_.size(); ++i) {
    Vec3 p = WorldPoint(i);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  float pad = 0.5f * std::max(startWidth, endWidth) * widthMultiplier;
  return Bounds::FromMinMax(lo - Vec3(pad), hi + Vec3(pad));
}

void LineRenderer::AppendGeometry(DrawList& list, const DrawItem& item) const {
  const size_t n = positions_.size();
  if (n < 2) return;
  const Mat4 toWorld = useWorldSpace ? Mat4(1.0f) : transform()->localToWorldMatrix();
  // The modulo lets a loop ask for index n and get point 0 again, which closes the ribbon.
  auto point = [&](size_t i) { return Vec3(toWorld * Vec4(positions_[i % n], 1.0f)); };
  const size_t count = loop ? n + 1 : n;

  float total = 0.0f;
  for (size_t i = 1; i < count; ++i) total += glm::length(point(i) - point(i - 1));
  // Coinciding points give no direction to follow, and t below would divide by zero.
  if (total <= 0.0f) return;

  const DrawParams& p = item.params;
  const Color overlay = p.overlay.WithAlpha(p.overlayAmount);
  auto viewDir = [&](const Vec3& at) {
    // Orthographic view rays are parallel, so one direction serves all points; in perspective it
    // differs per point.
    return list.orthographic ? list.cameraForward : Normalize(at - list.cameraPosition);
  };
  // Sideways direction of the ribbon at a point, for a tangent.
  auto side = [&](const Vec3& at, const Vec3& tangent) { return Normalize(glm::cross(tangent, viewDir(at))); };

  float travelled = 0.0f;
  uint32_t prevLeft = 0;
  Vec3 firstSide{0.0f}, lastSide{0.0f};
  for (size_t i = 0; i < count; ++i) {
    Vec3 at = point(i);
    if (i > 0) travelled += glm::length(at - point(i - 1));
    // t follows distance, not index: points at 0, 1 and 4 along a line get 0, 0.25 and 1, so width
    // and colour change evenly.
    float t = travelled / total;
    // Tangent from the neighbours (a closed loop wraps around).
    Vec3 prev = i > 0 ? point(i - 1) : (loop ? point(n - 1) : at);
    // In a loop the last point repeats point 0, so its successor is point 1.
    Vec3 next = i + 1 < count ? point(i + 1) : (loop ? point(1) : at);
    Vec3 inDir = Normalize(at - prev), outDir = Normalize(next - at);
    Vec3 tangent = Normalize(inDir + outDir);
    // The two directions cancel when the line doubles straight back; one of them is then used
    // alone.
    if (tangent == Vec3(0.0f)) tangent = outDir != Vec3(0.0f) ? outDir : inDir;
    Vec3 s = side(at, tangent);
    // Miter: keep the ribbon's width constant across the corner, within reason.
    Vec3 segSide = side(at, outDir != Vec3(0.0f) ? outDir : inDir);
    float cosine = std::fabs(glm::dot(s, segSide));
    // At a right-angled turn seen face on, the cosine is about 0.71 and the offset grows by 1.41.
    // The cap of 2 stops sharp corners from shooting out long spikes.
    float miter = cosine > 0.5f ? 1.0f / cosine : 2.0f;
    float halfWidth = 0.5f * widthMultiplier * (startWidth + (endWidth - startWidth) * t);
    Color c = LerpColor(startColor, endColor, t) * p.color;
    Vec3 offset = s * halfWidth * miter;
    uint32_t left = list.AddVertex(DynamicVertex{at + offset, Vec2(t, 1.0f), c, overlay});
    list.AddVertex(DynamicVertex{at - offset, Vec2(t, 0.0f), c, overlay});
    if (i > 0) {
      // Relies on each pair being added back to back, so the right vertex is at left + 1.
      list.AddTriangle(prevLeft, prevLeft + 1, left + 1);
      list.AddTriangle(prevLeft, left + 1, left);
    }
    if (i == 0) firstSide = s;
    lastSide = s;
    prevLeft = left;
  }

  // A closed loop has no ends to cap.
  if (numCapVertices <= 0 || loop) return;
  // Round caps: half fans around each end, in the ribbon's plane.
  auto cap = [&](const Vec3& at, const Vec3& s, const Vec3& outward, float halfWidth, const Color& c, float u) {
    uint32_t centre = list.AddVertex(DynamicVertex{at, Vec2(u, 0.5f), c, overlay});
    uint32_t prev = list.AddVertex(DynamicVertex{at + s * halfWidth, Vec2(u, 1.0f), c, overlay});
    // The fan sweeps half a turn from +s through outward to -s: 3 cap vertices make 4 steps of 45
    // degrees.
    const int steps = numCapVertices + 1;
    for (int k = 1; k <= steps; ++k) {
      float a = kPi * static_cast<float>(k) / static_cast<float>(steps);
      Vec3 d = s * std::cos(a) + outward * std::sin(a);
      uint32_t v = list.AddVertex(DynamicVertex{at + d * halfWidth, Vec2(u, 0.5f), c, overlay});
      list.AddTriangle(centre, prev, v);
      prev = v;
    }
  };
  // Each end points away from its neighbour; the early return for n < 2 guarantees there is one.
  Vec3 startOut = Normalize(point(0) - point(1));
  Vec3 endOut = Normalize(point(n - 1) - point(n - 2));
  // Width, colour and side match the ribbon's own values at t = 0 and t = 1, so the caps join
  // without a step.
  cap(point(0), firstSide, startOut, 0.5f * widthMultiplier * startWidth, startColor * p.color, 0.0f);
  cap(point(n - 1), lastSide, endOut, 0.5f * widthMultiplier * endWidth, endColor * p.color, 1.0f);
}

}  // namespace eng

#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/internal/ui_mesh_writer.h"

namespace eng {

namespace {

Rect SpriteUv(const Sprite* s);

// The sprite's texture coordinates through the material's "_MainTex" scale and offset.
Rect ImageUv(const Sprite* s, const Material* m) {
  Rect uv = SpriteUv(s);
  // Without a sprite the coordinates point at the white texel, and the material's scale and offset
  // would move them off it.
  if (!m || !s || !m->HasProperty(ShaderProperty::MainTex)) return uv;
  Vec2 scale = m->GetTextureScale(ShaderProperty::MainTex), offset = m->GetTextureOffset(ShaderProperty::MainTex);
  return Rect{uv.x * scale.x + offset.x, uv.y * scale.y + offset.y, uv.width * scale.x, uv.height * scale.y};
}

// The sprite's rectangle in texture coordinates; without a sprite, the atlas's white texel.
Rect SpriteUv(const Sprite* s) {
  if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) {
    Vec2 white = FontAtlas::Get().whiteUv();
    // Zero size makes every corner sample the same white point.
    return Rect{white.x, white.y, 0.0f, 0.0f};
  }
  float w = static_cast<float>(s->texture->width()), h = static_cast<float>(s->texture->height());
  // Converts texture pixels to fractions: x 64 and width 32 in a 128-pixel texture become 0.5 and
  // 0.25.
  return Rect{s->rect.x / w, s->rect.y / h, s->rect.width / w, s->rect.height / h};
}

Vec2 UvAt(const Rect& r, const Rect& uv, Vec2 p) {
  // A rect with no width or height divides by 1 instead of 0.
  Vec2 t((p.x - r.x) / (r.width != 0.0f ? r.width : 1.0f), (p.y - r.y) / (r.height != 0.0f ? r.height : 1.0f));
  return uv.min() + t * uv.size();
}

// Where a ray from p at angle a leaves the rect (p lies inside it or on its edge).
Vec2 ExitPoint(const Rect& r, Vec2 p, float a) {
  Vec2 d(std::cos(a), std::sin(a));
  // The nearest edge crossing wins. An axis the ray barely moves along is skipped, as its division
  // would blow up, and the final clamp stops rounding from sending the point backwards.
  float t = 1e30f;
  if (d.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.xMin() - p.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.yMin() - p.y) / d.y);
  return p + d * std::max(0.0f, t);
}

float Wrap2Pi(float a) {
  const float full = 2.0f * kPi;
  a = std::fmod(a, full);
  // fmod keeps the sign of its input, so -90 degrees comes back negative and is lifted to 270.
  return a < 0.0f ? a + full : a;
}

// The part of the rect swept from angle `start` through `sweep` radians (signed) around p, as
// a triangle fan from p.
void RadialFan(UiMeshWriter& out, const UiNode& node, const Rect& r, const Rect& uv, Color c, Vec2 p, float start,
               float sweep) {
  // Room for the start point, up to four corners and the end point.
  Vec2 boundary[6];
  int n = 0;
  boundary[n++] = ExitPoint(r, p, start);
  const Vec2 corners[4] = {r.min(), Vec2(r.xMin(), r.yMax()), r.max(), Vec2(r.xMax(), r.yMin())};
  float offsets[4];
  Vec2 inside[4];
  int m = 0;
  const float dir = sweep >= 0.0f ? 1.0f : -1.0f, extent = std::fabs(sweep);
  for (const Vec2& corner : corners) {
    Vec2 d = corner - p;
    // A pivot sitting on this corner has no direction to it, and the corner is already the fan's
    // centre.
    if (glm::dot(d, d) < 1e-10f) continue;
    // Measured in the direction of travel, so one range test serves both. Starting at 90 degrees
    // and sweeping -90, a corner at 45 degrees has offset 45 and is kept.
    float off = Wrap2Pi(dir * (std::atan2(d.y, d.x) - start));
    // Corners at either end of the sweep coincide with the exit points and would only add empty
    // triangles. Those strictly between are needed, or the fan would cut straight across them.
    if (off <= 1e-5f || off >= extent - 1e-5f) continue;
    int k = m++;
    while (k > 0 && offsets[k - 1] > off) {  // keep them in sweep order
      offsets[k] = offsets[k - 1];
      inside[k] = inside[k - 1];
      --k;
    }
    offsets[k] = off;
    inside[k] = corner;
  }
  for (int i = 0; i < m; ++i) boundary[n++] = inside[i];
  boundary[n++] = ExitPoint(r, p, start + sweep);
  uint32_t centre = out.Vertex(node, p, UvAt(r, uv, p), c);
  uint32_t prev = out.Vertex(node, boundary[0], UvAt(r, uv, boundary[0]), c);
  for (int i = 1; i < n; ++i) {
    uint32_t next = out.Vertex(node, boundary[i], UvAt(r, uv, boundary[i]), c);
    out.Triangle(centre, prev, next);
    prev = next;
  }
}

}  // namespace

void UiImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  // At 100 pixels per unit a sprite pixel is one layout unit; at 50, a 200-pixel sprite becomes
  // 400 units wide. The floor prevents division by zero.
  float unitsPerPixel = 100.0f / std::max(1e-6f, sprite->pixelsPerUnit);
  // Collapsing the anchors to one point makes the size delta the actual size, not an addition to
  // the parent's.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta(sprite->rect.size() * unitsPerPixel);
}

void UiImage::Populate(UiMeshWriter& out, const UiNode& node) {
  Color c = FinalColor(node);
  if (c.a <= 0.0f) return;
  const Sprite* s = sprite.get();
  // Plain colour comes from the UI atlas's white block, so it batches with text and panels.
  FontAtlas& atlas = FontAtlas::Get();
  out.Use(node, s && s->texture ? s->texture.get() : atlas.texture());
  const bool hasBorder = s && (s->border.x > 0.0f || s->border.y > 0.0f || s->border.z > 0.0f || s->border.w > 0.0f);
  // The border test also guarantees a sprite, which PopulateSliced dereferences unchecked. A
  // sliced image without a border falls through to the plain quad.
  if (type == ImageType::Sliced && hasBorder) {
    PopulateSliced(out, node, c);
    return;
  }
  if (type == ImageType::Filled) {
    PopulateFilled(out, node, c);
    return;
  }
  Rect r = node.local;
  if (preserveAspect && s && s->rect.width > 0.0f && s->rect.height > 0.0f && r.width > 0.0f && r.height > 0.0f) {
    float aspect = s->rect.width / s->rect.height;
    // Shrinks the longer side and centres the result: a 100 by 50 sprite in a 300 by 100 rect is
    // drawn 200 wide, shifted right by 50.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  Rect uv = ImageUv(s, material.get());
  out.Quad(node, r.min(), r.max(), uv.min(), uv.max(), c);
}

void UiImage::PopulateSliced(UiMeshWriter& out, const UiNode& node, Color c) {
  const Sprite& s = *sprite;
  const Rect r = node.local;
  const Rect uv = ImageUv(&s, material.get());
  // A larger value gives thinner borders: 100 pixels per unit with a multiplier of 2 draws a
  // 20-pixel border 10 units wide.
  const float scale = std::max(1e-6f, s.pixelsPerUnit / 100.0f * pixelsPerUnitMultiplier);
  Vec4 b = s.border / scale;  // left, bottom, right, top in layout units
  // Borders wider than the rect shrink together so the two sides meet in the middle.
  float sx = b.x + b.z > r.width && b.x + b.z > 0.0f ? r.width / (b.x + b.z) : 1.0f;
  float sy = b.y + b.w > r.height && b.y + b.w > 0.0f ? r.height / (b.y + b.w) : 1.0f;
  // With borders of 30 and 10 in a rect 20 wide, sx is 0.5 and both inner lines fall at 15.
  const float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
  const float tw = s.texture ? static_cast<float>(s.texture->width()) : s.rect.width;
  const float th = s.texture ? static_cast<float>(s.texture->height()) : s.rect.height;
  // Uses the border in sprite pixels, not the scaled b, so thinner drawn borders still sample the
  // same part of the texture.
  const float us[4] = {uv.xMin(), uv.xMin() + s.border.x / tw, uv.xMax() - s.border.z / tw, uv.xMax()};
  const float vs[4] = {uv.yMin(), uv.yMin() + s.border.y / th, uv.yMax() - s.border.w / th, uv.yMax()};
  if (!out.Visible(node, r)) return;
  out.NineSlice(node, xs, ys, us, vs, c, fillCenter);
}

void UiImage::PopulateFilled(UiMeshWriter& out, const UiNode& node, Color c) {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  Rect r = node.local;
  Rect uv = ImageUv(sprite.get(), material.get());
  switch (fillMethod) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
      Vec2 lo = r.min(), hi = r.max(), ulo = uv.min(), uhi = uv.max();
      // Origin 0 fills from the low edge, any other value from the high edge. Position and texture
      // are cut by the same share, so the image is revealed, not squeezed: at 0.25 a 200-wide rect
      // shows its first or last 50 units.
      if (fillOrigin == 0) {
        hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * amount;
        uhi[axis] = ulo[axis] + (uhi[axis] - ulo[axis]) * amount;
      } else {
        lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * amount;
        ulo[axis] = uhi[axis] - (uhi[axis] - ulo[axis]) * amount;
      }
      out.Quad(node, lo, hi, ulo, uhi, c);
      return;
    }
    case FillMethod::Radial90: {
      // The quarter turn inside the rect from the origin corner, counter-clockwise from `base`.
      static const float kBase[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
      // In the same order as kBase: bottom left, top left, top right, bottom right.
      const Vec2 pivots[4] = {r.min(), Vec2(r.xMin(), r.yMax()), r.max(), Vec2(r.xMax(), r.yMin())};
      int o = std::clamp(fillOrigin, 0, 3);
      float sweep = 0.5f * kPi * amount;
      // A clockwise fill starts at the far side of the quarter and sweeps back. Half filled from
      // the bottom left it covers 90 down to 45 degrees; counter-clockwise it covers 0 to 45.
      float start = fillClockwise ? kBase[o] + 0.5f * kPi : kBase[o];
      RadialFan(out, node, r, uv, c, pivots[o], start, fillClockwise ? -sweep : sweep);
      return;
    }
    case FillMethod::Radial180: {
      static const float kBase[4] = {0.0f, -0.5f * kPi, kPi, 0.5f * kPi};
      // Midpoints of the bottom, left, top and right edges. Each base angle runs along its edge,
      // so the half turn from it stays inside the rect.
      const Vec2 pivots[4] = {Vec2(r.center().x, r.yMin()), Vec2(r.xMin(), r.center().y), Vec2(r.center().x, r.yMax()),
                              Vec2(r.xMax(), r.center().y)};
      int o = std::clamp(fillOrigin, 0, 3);
      float sweep = kPi * amount;
      float start = fillClockwise ? kBase[o] + kPi : kBase[o];
      RadialFan(out, node, r, uv, c, pivots[o], start, fillClockwise ? -sweep : sweep);
      return;
    }
    case FillMethod::Radial360: {
      if (amount >= 1.0f) {
        out.Quad(node, r.min(), r.max(), uv.min(), uv.max(), c);
        return;
      }
      // One start angle serves both directions because a full turn begins and ends on the same
      // ray. From the top, a clockwise quarter sweeps 90 down to 0 degrees and covers the top
      // right.
      static const float kStart[4] = {-0.5f * kPi, kPi, 0.5f * kPi, 0.0f};  // bottom, left, top, right
      int o = std::clamp(fillOrigin, 0, 3);
      float sweep = 2.0f * kPi * amount;
      RadialFan(out, node, r, uv, c, r.center(), kStart[o], fillClockwise ? -sweep : sweep);
      return;
    }
  }
}

}  // namespace eng

/*
 * Turns a sprite into one world-space quad: the pixel rect and pivot give the corners, the item's
 * model matrix places them, and the rect over the texture size gives the uvs.
 */
#include "engine/render/sprite_renderer.h"

#include <utility>

#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

Bounds SpriteRenderer::localBounds() const {
  if (!sprite) return Bounds{};
  Vec2 size = sprite->size() / sprite->pixelsPerUnit;
  // A 200 x 100 pixel sprite at 100 pixels per unit with pivot (0.5, 0) spans (-1, 0) to (1, 1).
  Vec2 lo = -sprite->pivot * size;
  return Bounds::FromMinMax(Vec3(lo, 0.0f), Vec3(lo + size, 0.0f));
}

Bounds SpriteRenderer::bounds() const { return localBounds().Transformed(transform()->localToWorldMatrix()); }

void SpriteRenderer::AppendGeometry(DrawList& list, const DrawItem& item) const {
  const Sprite& s = *sprite;
  Vec2 size = s.size() / s.pixelsPerUnit;
  Vec2 lo = -s.pivot * size, hi = lo + size;
  // A flip mirrors the quad about the pivot; the uvs are swapped below to match.
  if (flipX) lo.x = -std::exchange(hi.x, -lo.x);
  // Both edges are negated and swapped, so lo stays below hi: -0.2 and 0.8 become -0.8 and 0.2.
  if (flipY) lo.y = -std::exchange(hi.y, -lo.y);
  const Mat4& m = item.model;
  auto at = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
  const Vec3 corners[4] = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};

  Vec2 uvLo(0.0f), uvHi(1.0f);
  if (s.texture && s.texture->width() > 0 && s.texture->height() > 0) {
    Vec2 texSize(static_cast<float>(s.texture->width()), static_cast<float>(s.texture->height()));
    uvLo = s.rect.min() / texSize;
    uvHi = s.rect.max() / texSize;
  }
  // After a flip, lo.x is the mirrored right edge and needs the right edge's uv; without the swap
  // the quad would move but its image would not mirror.
  if (flipX) std::swap(uvLo.x, uvHi.x);
  if (flipY) std::swap(uvLo.y, uvHi.y);
  Vec2 shift = item.params.scroll;
  const Vec2 uvs[4] = {Vec2(uvLo.x, uvLo.y) + shift, Vec2(uvHi.x, uvLo.y) + shift, Vec2(uvHi.x, uvHi.y) + shift,
                       Vec2(uvLo.x, uvHi.y) + shift};
  const DrawParams& p = item.params;
  // The overlay's own alpha is replaced by the amount.
  list.AddQuad(corners, uvs, color * p.color, p.overlay.WithAlpha(p.overlayAmount));
}

}  // namespace eng

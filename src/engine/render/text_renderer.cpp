/*
 * Measures a text block, lays out its glyphs and emits one quad per glyph. Measurement and layout
 * are cached separately: BlockRect measures again when the text, settings or width change and
 * marks the layout stale, and AppendGeometry rebuilds the layout when it is stale or the atlas
 * tier changes.
 */
#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/draw_list.h"

namespace eng {

namespace {
// Fractions of the block left of and below the anchor.
Vec2 AnchorFraction(TextAnchor a) {
  // Relies on anchor values running row by row from the top left: 0 gives (0, 1), 4 gives (0.5,
  // 0.5) and 8 gives (1, 0).
  int i = static_cast<int>(a);
  return Vec2(static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f);
}

bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.style == b.style && a.size == b.size && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
         a.wrap == b.wrap && a.truncate == b.truncate;
}
}  // namespace

TextRenderer::TextRenderer(const TextRenderer& o)
    : Renderer(o),
      text(o.text),
      fontSize(o.fontSize),
      color(o.color),
      fontStyle(o.fontStyle),
      anchor(o.anchor),
      lineSpacing(o.lineSpacing),
      maxWidth(o.maxWidth) {}

TextSettings TextRenderer::Settings() const {
  TextSettings s;
  s.style = fontStyle;
  s.size = fontSize;
  s.lineSpacing = lineSpacing;
  s.alignment = anchor;
  s.wrap = maxWidth > 0.0f;
  s.truncate = false;
  return s;
}

const Rect& TextRenderer::BlockRect() const {
  TextSettings s = Settings();
  if (measured_ == text && SameSettings(s, measuredSettings_) && measuredWidth_ == maxWidth) return block_;
  // Without wrapping, 1e30 serves as an unlimited width.
  Vec2 size = MeasureText(text, s, maxWidth > 0.0f ? maxWidth : 1e30f);
  // A wrapped block takes the full wrap width, so the anchor refers to that width and not to the
  // longest line.
  if (maxWidth > 0.0f) size.x = maxWidth;
  Vec2 f = AnchorFraction(anchor);
  // A 4 x 1 block with fractions (0.5, 0.5) starts at (-2, -0.5), which puts its centre on the
  // origin.
  block_ = Rect{-f.x * size.x, -f.y * size.y, size.x, size.y};
  measured_ = text;
  measuredSettings_ = s;
  measuredWidth_ = maxWidth;
  layoutStale_ = true;
  return block_;
}

Bounds TextRenderer::localBounds() const {
  if (text.empty()) return Bounds{};
  Rect r = BlockRect();
  return Bounds::FromMinMax(Vec3(r.min(), 0.0f), Vec3(r.max(), 0.0f));
}

Bounds TextRenderer::bounds() const { return localBounds().Transformed(transform()->localToWorldMatrix()); }

void TextRenderer::AppendGeometry(DrawList& list, const DrawItem& item) const {
  if (text.empty()) return;
  const Mat4 model = transform()->localToWorldMatrix();
  // Screen pixels per em decide which atlas tier the glyphs come from.
  float scale = glm::length(Vec3(model[1]));
  // Pixels per object unit, using the length of the model's y axis as scale: 100 pixels per world
  // unit at scale 2 gives 200, so a font size of 0.5 asks for 100 pixels per em.
  float pixelsPerUnit = list.PixelsPerUnitAt(item.depth) * scale;
  int tier = FontAtlas::TierFor(fontSize * pixelsPerUnit);
  // Must run before the test below, because it may set layoutStale_.
  const Rect& block = BlockRect();
  // Quads are kept in object space, so moving the label needs no new layout while the tier stays
  // the same.
  if (layoutStale_ || tier != laidTier_) {
    layout_.Build(text, Settings(), block, pixelsPerUnit);
    layoutStale_ = false;
    laidTier_ = tier;
  }
  const Color c = color * item.params.color;
  const Color overlay = item.params.overlay.WithAlpha(item.params.overlayAmount);
  auto at = [&model](float x, float y) { return Vec3(model * Vec4(x, y, 0.0f, 1.0f)); };
  for (const GlyphQuad& q : layout_.quads()) {
    const Vec3 corners[4] = {at(q.min.x, q.min.y), at(q.max.x, q.min.y), at(q.max.x, q.max.y), at(q.min.x, q.max.y)};
    const Vec2 uvs[4] = {q.uvMin, Vec2(q.uvMax.x, q.uvMin.y), q.uvMax, Vec2(q.uvMin.x, q.uvMax.y)};
    list.AddQuad(corners, uvs, c, overlay);
  }
}

}  // namespace eng

#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/rect_transform.h"
#include "engine/ui/internal/ui_mesh_writer.h"

namespace eng {

Text::Text(const Text& o)
    : Graphic(o),
      text(o.text),
      fontSize(o.fontSize),
      fontStyle(o.fontStyle),
      alignment(o.alignment),
      lineSpacing(o.lineSpacing),
      horizontalOverflow(o.horizontalOverflow),
      verticalOverflow(o.verticalOverflow) {}

TextSettings Text::settings() const {
  TextSettings s;
  s.style = fontStyle;
  s.size = fontSize;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  return s;
}

float Text::preferredWidth() const {
  TextSettings s = settings();
  s.wrap = false;
  return MeasureText(text, s).x;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  TextSettings s = settings();
  s.truncate = false;
  return MeasureText(text, s, rt ? rt->rect().width : 1e30f).y;
}

int Text::lineCount() const {
  RectTransform* rt = rectTransform();
  static TextLayout layout;
  TextSettings s = settings();
  layout.Build(text, s, rt ? rt->rect() : Rect{0.0f, 0.0f, 1e30f, 1e30f});
  return static_cast<int>(layout.lines().size());
}

void Text::Populate(UiMeshWriter& out, const UiNode& node) {
  Color c = FinalColor(node);
  if (c.a <= 0.0f || text.empty()) return;
  TextSettings s = settings();
  CacheKey key{s.size, s.lineSpacing, s.style, s.alignment, s.wrap, s.truncate, node.local,
               FontAtlas::TierFor(s.size * node.pixelScale)};
  if (!(key == key_) || laidOut_ != text) {
    layout_.Build(text, s, node.local, node.pixelScale);
    key_ = key;
    laidOut_ = text;
  }
  out.Use(node, FontAtlas::Get().texture());
  for (const GlyphQuad& q : layout_.quads()) out.Quad(node, q.min, q.max, q.uvMin, q.uvMax, c);
}

}  // namespace eng

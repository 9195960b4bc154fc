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
      verticalOverflow(o.verticalOverflow),
      minFontSize(o.minFontSize) {}

namespace {

// The text at `size` keeps every word whole and its lines inside the rect.
bool FitsAt(std::string_view text, TextSettings s, float size, const Rect& rect) {
  static TextLayout layout;  // measuring only: its buffers are reused from label to label
  s.size = size;
  s.truncate = false;
  layout.Build(text, s, rect);
  constexpr float kSlack = 0.5f;
  if (layout.cutsWord() || layout.size().y > rect.height + kSlack) return false;
  return s.wrap || layout.size().x <= rect.width + kSlack;
}

}  // namespace

float Text::LaidOutSize() const {
  if (!(minFontSize > 0.0f) || minFontSize >= fontSize || text.empty()) return fontSize;
  const RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  const Rect rect = rt->rect();
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  const FitKey key{fontSize, minFontSize, lineSpacing, rect.width, rect.height, fontStyle, wrap};
  if (key == fitKey_ && fitText_ == text) return fitSize_;
  fitKey_ = key;
  fitText_ = text;
  TextSettings s;
  s.style = fontStyle;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = wrap;
  if (FitsAt(text, s, fontSize, rect)) return fitSize_ = fontSize;
  if (!FitsAt(text, s, minFontSize, rect)) return fitSize_ = minFontSize;
  // Fitting is monotonic enough in the size for a bisection; half units are steps nobody sees.
  float fits = minFontSize, fails = fontSize;
  while (fails - fits > 0.5f) {
    const float mid = 0.5f * (fits + fails);
    (FitsAt(text, s, mid, rect) ? fits : fails) = mid;
  }
  return fitSize_ = fits;
}

TextSettings Text::settings() const {
  TextSettings s;
  s.style = fontStyle;
  s.size = LaidOutSize();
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
  // Without a RectTransform the width is 1e30, so in practice lines break only at hard breaks.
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
  // Colour is left out of the key: it is passed with each quad, so a fade or tint reuses the
  // layout.
  CacheKey key{s.size, s.lineSpacing, s.style, s.alignment, s.wrap, s.truncate, node.local,
               FontAtlas::TierFor(s.size * node.pixelScale)};
  // The string is compared with a copy because text is a public field, with no setter to report a
  // change.
  if (!(key == key_) || laidOut_ != text) {
    layout_.Build(text, s, node.local, node.pixelScale);
    key_ = key;
    laidOut_ = text;
  }
  out.Use(node, FontAtlas::Get().texture());
  for (const GlyphQuad& q : layout_.quads()) out.Quad(node, q.min, q.max, q.uvMin, q.uvMax, c);
}

}  // namespace eng

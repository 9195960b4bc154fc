// TextRenderer: a text label in the world (floating numbers, signs), drawn in the UI font in the
// object's xy plane, sized in world units per em and placed by its anchor at the object's origin.
// Glyphs come from the shared font atlas at the resolution the camera shows them at.
#pragma once

#include <string>

#include "engine/core/color.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace eng {

class TextRenderer : public Renderer {
 public:
  TextRenderer() : Renderer(RendererKind::Text) { shadowCastingMode = ShadowCastingMode::Off; }
  TextRenderer(const TextRenderer& other);  // designer values; the layout cache starts empty

  std::string text;
  float fontSize = 0.5f;  // world units per em
  Color color = Color::White();
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor anchor = TextAnchor::MiddleCenter;  // the point of the text block at the origin
  float lineSpacing = 1.0f;
  float maxWidth = 0.0f;  // > 0: lines wrap at this width (world units)

  // The text block in the object's own space.
  Bounds localBounds() const;
  Bounds bounds() const override;

 protected:
  void AppendGeometry(DrawList& list, const DrawItem& item) const override;

 private:
  TextSettings Settings() const;
  // Measures again when the text or its settings changed since the last call.
  const Rect& BlockRect() const;

  // The last measurement and layout, redone when the text, its settings or the atlas tier change.
  mutable TextLayout layout_;
  mutable std::string measured_;
  mutable TextSettings measuredSettings_{};
  mutable float measuredWidth_ = -1.0f;
  mutable Rect block_;
  mutable bool layoutStale_ = true;
  mutable int laidTier_ = -1;
};

}  // namespace eng

// SpriteRenderer: draws a sprite as a quad in the object's xy plane, sized by the sprite's pixels
// per unit and placed by its pivot, tinted by `color` (and the material's "_Color").
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) { shadowCastingMode = ShadowCastingMode::Off; }

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;

  // The quad in the object's own space.
  Bounds localBounds() const;
  Bounds bounds() const override;

 protected:
  void AppendGeometry(DrawList& list, const DrawItem& item) const override;
};

}  // namespace eng

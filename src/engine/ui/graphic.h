// Graphic: the base of everything the UI draws (images, texts). A graphic has a colour, takes
// part in pointer raycasts when raycastTarget is set, and fills the UI mesh for its rect.
#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace eng {

class Canvas;
class Material;
class RectTransform;
class UiMeshWriter;
struct UiNode;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Null: the plain UI look. Images apply its "_MainTex" scale and offset to their texture
  // coordinates (a scrolling, tiled background gives its image a private copy and moves the
  // offset; its texture should then repeat).
  std::shared_ptr<Material> material;

  // A colour multiplied onto `color` when drawn: the look a Selectable's colour transition
  // shows, or a toggle's check mark shown and hidden. Game code sets `color`, not this.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  void Awake() override;
  void OnDestroy() override;

  // Appends this graphic's triangles for the element described by `node`.
  virtual void Populate(UiMeshWriter& out, const UiNode& node) = 0;

 protected:
  // The colour a vertex gets: colour, tint and the opacity groups above.
  Color FinalColor(const UiNode& node) const;

 private:
  Color tint_ = Color::White();
};

}  // namespace eng

/*
 * Registers a graphic in its RectTransform's parts slot and mixes its final colour. The first
 * graphic on an object keeps the slot, and OnDestroy clears it only for that holder.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_frame.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return RectOf(this); }

Canvas* Graphic::canvas() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

void Graphic::Awake() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    Log::Warning("UI graphics need a RectTransform; this one is not drawn", this);
    return;
  }
  if (rt->parts().graphic && rt->parts().graphic != this) {
    Log::Warning("Only one UI graphic per object is drawn; " + TypeName() + " is ignored", this);
    return;
  }
  rt->parts().graphic = this;
}

void Graphic::OnDestroy() {
  if (RectTransform* rt = rectTransform(); rt && rt->parts().graphic == this) rt->parts().graphic = nullptr;
}

Color Graphic::FinalColor(const UiNode& node) const {
  Color c = color * tint_;
  // Clamped before the group alpha is applied: 1.5 under a group alpha of 0.5 gives 0.5, not 0.75.
  c.a = std::clamp(c.a, 0.0f, 1.0f) * node.alpha;
  return c;
}

}  // namespace eng

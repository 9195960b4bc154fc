/*
 * Sizes screen-space canvases and ties them into the UI tree. Awake records a canvas or raycaster
 * in its RectTransform's parts, where ancestor searches find it, and OnDestroy takes it out again.
 * Enabling or disabling a canvas updates UiSystem's list and invalidates the layouts, and Drive
 * then fits a root canvas to the screen.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
  // Avoids dividing by zero or taking the log of a non-positive ratio, for example while the
  // screen has no size.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  float kx = screen.x / reference.x, ky = screen.y / reference.y;
  switch (mode) {
    case ScreenMatchMode::Expand: return std::min(kx, ky);
    case ScreenMatchMode::Shrink: return std::max(kx, ky);
    case ScreenMatchMode::MatchWidthOrHeight: {
      float t = std::clamp(match, 0.0f, 1.0f);
      // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at t = 0.5
      // give 1, where a plain average would give 1.25.
      return std::exp2(std::log2(kx) + (std::log2(ky) - std::log2(kx)) * t);
    }
  }
  return 1.0f;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (!root) root = this;
  // Nested canvases take the root's settings, so their own reference resolution has no effect
  // here.
  return ScaleFactorFor(Vec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height)),
                        root->referenceResolution, root->screenMatchMode, root->matchWidthOrHeight);
}

RectTransform* Canvas::rectTransform() const { return RectOf(this); }

bool Canvas::isRootCanvas() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return true;
  for (const Transform* t = rt->parent(); t; t = t->parent()) {
    auto* r = dynamic_cast<const RectTransform*>(t);
    // A disabled canvas above does not count, so this answer can change when an ancestor is
    // switched on or off.
    if (r && r->parts().canvas && r->parts().canvas->isActiveAndEnabled()) return false;
  }
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const RectTransform* rt = rectTransform();
  Canvas* root = rt ? rt->rootCanvas() : nullptr;
  return root ? root : const_cast<Canvas*>(this);
}

void Canvas::Awake() {
  RectTransform* rt = rectTransform();
  if (!rt) {
    Log::Warning("Canvas needs a RectTransform (create its object with NewGameObject<RectTransform>)", this);
    return;
  }
  rt->parts().canvas = this;
}

void Canvas::OnEnable() {
  UiSystem::Get().AddCanvas(this);
  RectTransform::InvalidateAllLayouts();
}

void Canvas::OnDisable() {
  UiSystem::Get().RemoveCanvas(this);
  RectTransform::InvalidateAllLayouts();
}

void Canvas::OnDestroy() {
  // Cleared only if it still points here, so another canvas recorded since then is kept.
  if (RectTransform* rt = rectTransform(); rt && rt->parts().canvas == this) rt->parts().canvas = nullptr;
  RectTransform::InvalidateAllLayouts();
}

void Canvas::Drive(RectTransform& rt, Vec2& size) const {
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  const float k = ScaleFactorFor(Vec2(w, h), referenceResolution, screenMatchMode, matchWidthOrHeight);
  // On a 540 x 1200 screen Expand gives k = min(0.5, 0.625) = 0.5, so the canvas measures 1080 x
  // 2400 units.
  size = Vec2(w / k, h / k);
  // Screen space: the canvas centre is the screen centre, one layout unit is k pixels. A root
  // canvas is expected to be a scene root (or under an identity transform).
  rt.localPosition = Vec3(w * 0.5f, h * 0.5f, 0.0f);
  rt.localRotation = QuatIdentity();
  rt.localScale = Vec3(k, k, 1.0f);
}

void GraphicRaycaster::Awake() {
  RectTransform* rt = RectOf(this);
  if (rt) rt->parts().raycaster = this;
  // Only a warning: the raycaster stays recorded without a Canvas.
  if (!GetComponent<Canvas>()) Log::Warning("GraphicRaycaster belongs on an object with a Canvas", this);
}

void GraphicRaycaster::OnDestroy() {
  if (RectTransform* rt = RectOf(this); rt && rt->parts().raycaster == this) rt->parts().raycaster = nullptr;
}

}  // namespace eng

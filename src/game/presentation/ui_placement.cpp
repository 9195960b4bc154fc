/*
 * Measures and places elements that may or may not be UI: a dynamic_cast to RectTransform picks
 * anchored or local position.
 */
#include "game/presentation/ui_placement.h"

#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game::ui_placement {

// Screen pixels divided by the canvas scale: 1920 pixels at scale 2 give 960 units. Without a
// canvas or a positive scale, pixels are returned.
float ScreenWidthIn(const eng::Transform* t) {
  float width = static_cast<float>(eng::Screen::width);
  if (auto* rect = dynamic_cast<const eng::RectTransform*>(t))
    if (eng::Canvas* canvas = rect->rootCanvas(); canvas && canvas->scaleFactor() > 0.0f) width /= canvas->scaleFactor();
  return width;
}

eng::Vec3 PlaceOf(eng::Transform* t) {
  if (auto* rect = dynamic_cast<eng::RectTransform*>(t)) return eng::Vec3(rect->anchoredPosition(), 0.0f);
  return t->localPosition;
}

// A UI element ignores at.z.
void Place(eng::Transform* t, const eng::Vec3& at, float degrees) {
  if (auto* rect = dynamic_cast<eng::RectTransform*>(t)) rect->SetAnchoredPosition(eng::Vec2(at.x, at.y));
  else t->localPosition = at;
  t->SetLocalEulerAngles(eng::Vec3(0.0f, 0.0f, degrees));
}

}  // namespace game::ui_placement

#include "game/world/joystick_hud.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

void JoystickHUD::Start() {
  // The resting place is kept in layout units: it stays put when the screen changes size.
  if (eng::RectTransform* ring = OuterCircle.Get()) startPos = eng::Vec3(ring->anchoredPosition(), 0.0f);
  init = true;
  SetDefault();
}

void JoystickHUD::SetState(bool active) {
  if (eng::RectTransform* ring = OuterCircle.Get()) ring->gameObject()->SetActive(active);
}

void JoystickHUD::SetDefault() {
  eng::RectTransform* ring = OuterCircle.Get();
  eng::RectTransform* knob = InnerCircle.Get();
  if (!init || !ring || !knob) return;
  ring->SetAnchoredPosition(eng::Vec2(startPos));
  knob->SetAnchoredPosition(eng::Vec2(0.0f));
  if (eng::CanvasGroup* group = Group.Get()) group->alpha = RestingAlpha;
}

void JoystickHUD::Use(const eng::Vec3& touchDown, const eng::Vec3& delta) {
  eng::RectTransform* ring = OuterCircle.Get();
  eng::RectTransform* knob = InnerCircle.Get();
  if (!init || !ring || !knob) return;
  ring->SetPosition(touchDown);
  eng::Vec3 corners[4];
  ring->GetWorldCorners(corners);
  const float width = corners[2].x - corners[0].x;  // top-right minus bottom-left
  knob->SetPosition(touchDown + eng::Normalize(delta) * (width / 3.0f));
  if (eng::CanvasGroup* group = Group.Get()) group->alpha = 1.0f;
}

}  // namespace game

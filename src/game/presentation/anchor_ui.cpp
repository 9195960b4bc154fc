/*
 * Moves one UI rectangle in each late update to a scaled point on another, doing nothing while
 * either or the canvas is missing.
 */
#include "game/presentation/anchor_ui.h"

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

eng::Canvas* AnchorUI::Canvas() {
  if (!canvas_)
    if (eng::GameObject* go = eng::FindWithTag("Canvas")) canvas_ = go->GetComponent<eng::Canvas>();
  return canvas_.Get();
}

void AnchorUI::Awake() { Canvas(); }

void AnchorUI::LateUpdate() {
  eng::RectTransform* to = AnchorTo.Get();
  eng::RectTransform* target = AnchorFor.Get();
  eng::Canvas* canvas = Canvas();
  if (!to || !target || !canvas) return;
  const eng::Rect r = to->rect();
  const float k = canvas->scaleFactor();
  // Layout size times fraction times canvas scale: 200 x 50 with pivot (1, 0.5) at scale 2 gives
  // (400, 50).
  const eng::Vec3 shift(r.width * AnchorPivot.x * k, r.height * AnchorPivot.y * k, 0.0f);
  target->SetPosition(to->position() + shift);
}

}  // namespace game

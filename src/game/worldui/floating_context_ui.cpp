/*
 * Gives short-lived panels their time limit, and floating texts their animation and a correction
 * that keeps them on screen. Setup starts the release timer and Play the tweens; Setup has to come
 * first, since it cancels every tween on the object. Instances are reused, so Play resets what the
 * previous show left behind. KeepOnScreen then decides from the drift range that Play stored
 * whether the text has to be followed at all.
 */
#include "game/worldui/floating_context_ui.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/worldui/context_ui_controller.h"

namespace game {

void FloatingContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) {
  ContextUI::Setup(attachedObject, pivotObject, entry);
  eng::Tween::Cancel(gameObject());  // what is left of an earlier show
  // Zero or less means no timer: the panel stays until something else releases it.
  if (DestroyAfter <= 0.0f) return;
  // The timer belongs to the panel's object, so cancelling that object's tweens, as a release
  // does, drops it too.
  eng::Tween::DelayedCall(gameObject(), DestroyAfter, [this] {
    if (ContextUIController* controller = ContextUIController::Instance()) controller->ReleaseFloating(this);
    else eng::Destroy(gameObject());
  });
}

void FloatingTextContextUI::SetText(const std::string& value) {
  if (eng::Text* label = text.Get()) label->text = value;
}

void FloatingTextContextUI::Play() {
  const float T = AnimationTime;
  if (T <= 0.0f) return;
  eng::GameObject* go = gameObject();
  eng::Transform* t = transform();

  // Read only once: the animation ends at scale zero, so a reused panel would otherwise take zero
  // as its full size.
  if (!restScaleKnown_) {
    restScale_ = t->localScale;
    restScaleKnown_ = true;
  }
  const eng::Vec3 fullScale = restScale_;
  t->localScale = eng::Vec3(0.0f);
  // Grows for T, waits half of T and shrinks for T. With T = 0.4 it is full size at 0.4, starts to
  // shrink at 0.6 and is gone at 1.0, while the drift ends at 0.8.
  eng::Tween::Scale(go, fullScale, T).setEase(eng::Ease::OutBack).setOnComplete([go, T] {
    eng::Tween::Scale(go, eng::Vec3(0.0f), T).setEase(eng::Ease::InExpo).setDelay(T * 0.5f);
  });

  const float r = eng::Random::Range(-90.0f, 90.0f);
  t->SetLocalEulerAngles(eng::Vec3(0.0f, r, 0.0f));
  eng::Tween::RotateLocal(go, eng::Vec3(0.0f, -r, 0.0f), 2.0f * T);

  t->localPosition += eng::Vec3(eng::Random::Range(-100.0f, 100.0f), eng::Random::Range(0.0f, 100.0f), 0.0f);
  const float s = eng::Random::Range(0.0f, 100.0f);
  fromX_ = t->localPosition.x;
  // The drift goes the way of the turn's sign: from 40 with r = -30 and s = 60 it ends at -20.
  toX_ = fromX_ + (r >= 0.0f ? s : -s);
  // The new show has a new path, so the earlier decision about staying inside does not hold for
  // it.
  placed_ = false;
  tracking_ = false;
  eng::Tween::MoveLocalX(go, toX_, 2.0f * T);
  eng::Tween::MoveLocalY(go, t->localPosition.y - 25.0f, 2.0f * T).setEase(eng::Ease::InBack);
}

bool FloatingTextContextUI::DriftStaysInside() {
  const eng::Text* label = text.Get();
  const eng::RectTransform* rect = label ? label->rectTransform() : nullptr;
  const eng::RectTransform* layer = eng::RectOf(transform()->parent());
  // Counts as inside when there is nothing to measure, which ends the tracking.
  if (!rect || !layer) return true;
  // In the layer's units, unturned (turning only narrows the text about the panel's middle).
  const float half = 0.5f * label->preferredWidth() * restScale_.x * rect->localScale.x;
  const eng::Rect room = layer->rect();
  // Checks both ends of the drift, so one test covers the whole way: a half width of 50 between x
  // = 100 and x = 160 needs room from 50 to 210.
  return std::min(fromX_, toX_) - half >= room.xMin() && std::max(fromX_, toX_) + half <= room.xMax();
}

void FloatingTextContextUI::KeepOnScreen() {
  eng::Text* label = text.Get();
  eng::RectTransform* rect = label ? label->rectTransform() : nullptr;
  if (!rect) {
    placed_ = true;
    return;
  }
  // The first call after Play decides. A drift that stays inside needs no more work than clearing
  // an old shift; otherwise each later call measures again.
  if (!tracking_) {
    if (DriftStaysInside()) {
      placed_ = true;
      if (shift_ != 0.0f) {
        shift_ = 0.0f;
        rect->SetAnchoredPosition(eng::Vec2(0.0f, rect->anchoredPosition().y));
      }
      return;
    }
    tracking_ = true;
  }
  const float localWidth = rect->rect().width;
  const eng::Rect onScreen = rect->screenRect();
  if (localWidth <= 0.0f || onScreen.width <= 0.0f) return;  // grown from nothing, or shrunk away
  // Turns local units into pixels at the current scale: 200 units shown 300 pixels wide give 1.5.
  const float pixelsPerUnit = onScreen.width / localWidth;
  const float half = 0.5f * label->preferredWidth() * pixelsPerUnit;
  const float screenWidth = static_cast<float>(eng::Screen::width);
  // Where the text's middle would be without the shift.
  const float middle = onScreen.center().x - shift_ * pixelsPerUnit;
  float inwards = 0.0f;
  // A text as wide as the screen or wider is not corrected, as no shift could fit it. With half =
  // 90 and middle = 60 the left edge is at -30, so `inwards` is 30, and at 1.5 pixels per unit the
  // shift is 20.
  if (2.0f * half < screenWidth) {
    if (middle - half < 0.0f) inwards = half - middle;
    else if (middle + half > screenWidth) inwards = screenWidth - half - middle;
  }
  const float shift = inwards / pixelsPerUnit;
  if (shift == shift_) return;
  shift_ = shift;
  rect->SetAnchoredPosition(eng::Vec2(shift_, rect->anchoredPosition().y));
}

}  // namespace game

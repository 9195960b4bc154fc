/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and handle. Pointer
 * input travels the other way: a screen point becomes a fraction of the track, then a value, and
 * passes through the same Set as calls from code.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace eng {

float Slider::Clamp(float v) const {
  // Sorting the limits allows minValue to exceed maxValue, which std::clamp itself doesn't accept.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  v = Clamp(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even when the value is unchanged, so a new range or direction shows up. The event comes
  // last, when value_ and the visuals are already current.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. Inverted ranges work: from 10 to 0, a value of 7 gives
  // 0.3.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.Get()) {
    // Across the track the anchors span the full width. For n = 0.3 reversed, the fill runs from
    // 0.7 to 1 and the handle sits at 0.7.
    Vec2 lo(0.0f), hi(1.0f);
    if (reversed) lo[axis] = 1.0f - n;
    else hi[axis] = n;
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
  // The track is the fill's parent (the fill area), else the handle's, else the slider itself.
  RectTransform* track = nullptr;
  if (RectTransform* f = fillRect.Get()) track = dynamic_cast<RectTransform*>(f->parent());
  if (!track)
    if (RectTransform* h = handleRect.Get()) track = dynamic_cast<RectTransform*>(h->parent());
  if (!track) track = RectOf(this);
  Vec2 local;
  if (!track || !track->ScreenToLocal(e.position, local)) return;
  Rect r = track->rect();
  const bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float extent = vertical ? r.height : r.width;
  if (extent <= 0.0f) return;
  // The rect is relative to its pivot, so its start has to be subtracted: on a track from -100 to
  // 100, local x = 50 gives 0.75.
  float n = vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent;
  SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call shows the pressed look; the value moves on the press itself, before any drag.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) UpdateFromPointer(e);
}

// Without the threshold the handle follows small movements straight away.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace eng

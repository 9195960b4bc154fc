/*
 * Measures the content and the view in the view's local units, then turns any gap at the edges
 * into a correction of the content's anchoredPosition. Pointer handlers move the content at once,
 * while LateUpdate supplies the motion between events: spring, inertia, clamping and the change
 * event. All of them work from the cached viewBounds_ and contentBounds_, so UpdateBounds has to
 * run before CalculateOffset and again after a move. The drag handlers set dragging_, which stops
 * LateUpdate from springing or coasting and makes it sample velocity_ for the release instead.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

// How far a rubber band gives when pulled `over` past the edge of a view of size `view`.
float RubberDelta(float over, float view) {
  if (view <= 0.0f) return 0.0f;
  // The give grows ever more slowly and stays below the view size. With over = 100 and view = 200
  // the factor is 1 - 1/1.275, so the result is about 43; the sign follows `over`.
  return (1.0f - 1.0f / (std::fabs(over) * 0.55f / view + 1.0f)) * view * (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division for omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target from the side it started on. Snapping there
  // and zeroing the velocity prevents oscillation.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = dt > 0.0f ? (out - target) / dt : 0.0f;
  }
  return out;
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      IInitializePotentialDragHandler(o),
      IBeginDragHandler(o),
      IDragHandler(o),
      IEndDragHandler(o),
      IScrollHandler(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity) {}

RectTransform* ScrollRect::viewRect() const {
  RectTransform* v = viewport.Get();
  return v ? v : RectOf(this);
}

// If a corner can't be projected into the view, this returns early and contentBounds_ keeps its
// previous value, although viewBounds_ is already new.
void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  if (!view || !c) return;
  viewBounds_ = view->rect();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  // Starts inverted so that the first corner sets both limits. Taking the min and max over four
  // corners gives an axis-aligned box even for rotated content.
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const Vec3& w : corners) {
    Vec2 p;
    if (!view->ScreenToLocal(Vec2(w), p)) return;
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view is treated as view-sized, placed by its pivot, so it rests
  // where its pivot says instead of sliding freely.
  Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  Vec2 pivot = c->pivot();
  for (int a = 0; a < 2; ++a) {
    float excess = viewBounds_.size()[a] - size[a];
    if (excess > 0.0f) {
      // Shifts the centre so the padding goes to the side away from the pivot. Content 60 high in
      // a view of 100 with pivot y = 1 has excess 40, so the centre drops by 20 and the top edge
      // stays put.
      centre[a] -= excess * (pivot[a] - 0.5f);
      size[a] = viewBounds_.size()[a];
    }
  }
  contentBounds_ = Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction that would bring the content back to the view's edges after a further
// move by delta; zero means it already covers the view. With the view's top at 100 and the
// content's top landing at 90, offset.y is 10. Gaps within 0.001 are ignored as rounding noise,
// and an axis that is switched off gets no correction.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset(0.0f);
  if (movementType == MovementType::Unrestricted) return offset;
  Vec2 lo = contentBounds_.min(), hi = contentBounds_.max();
  if (horizontal) {
    lo.x += delta.x;
    hi.x += delta.x;
    float minOffset = viewBounds_.xMin() - lo.x, maxOffset = viewBounds_.xMax() - hi.x;
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    lo.y += delta.y;
    hi.y += delta.y;
    float minOffset = viewBounds_.yMin() - lo.y, maxOffset = viewBounds_.yMax() - hi.y;
    if (maxOffset > 0.001f) offset.y = maxOffset;  // the top edge wins: lists read from the top
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  // A locked axis keeps its current coordinate, so callers can pass a full position without
  // checking the flags.
  Vec2 current = c->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  const float dt = Time::unscaledDeltaTime;
  Vec2 offset = CalculateOffset(Vec2(0.0f));
  if (!dragging_ && dt > 0.0f && (offset != Vec2(0.0f) || velocity_ != Vec2(0.0f))) {
    Vec2 position = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // Past an edge the spring takes precedence over inertia and starts from the current
      // velocity, so a fling runs into the band smoothly. The target is recomputed each frame from
      // the remaining offset.
      if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
        if (std::fabs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed
        // of 1000 falls to about 367 after half a second. Speeds under 1 unit per second are then
        // cut to zero so the motion ends.
        velocity_[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movementType == MovementType::Clamped) {
      // contentBounds_ still describes the position before this step, so the planned move is
      // passed as the delta.
      Vec2 clampOffset = CalculateOffset(position - c->anchoredPosition());
      position += clampOffset;
      for (int a = 0; a < 2; ++a)
        if (clampOffset[a] != 0.0f) velocity_[a] = 0.0f;  // stopped by the edge
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0.0f) {
    // prevPosition_ dates from the last LateUpdate, so this is the speed over one frame. Blending
    // by dt * 10 (about 0.17 at 60 frames per second) smooths out jitter, and the cap at 1 stops a
    // long frame from overshooting the sample.
    Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = glm::mix(velocity_, fresh, std::min(1.0f, dt * 10.0f));
  }
  Vec2 now = c->anchoredPosition();
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ || now != prevPosition_) {
    // The first pass only records a baseline and sends no event. The new values are stored before
    // the call, so a listener that moves the content causes another notification on the next
    // frame.
    bool notify = hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = now;
    hasPrev_ = true;
    if (notify) onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::OnDisable() {
  // Drops the drag as well, so later OnDrag calls are ignored until a new drag begins.
  dragging_ = false;
  velocity_ = Vec2(0.0f);
}

Vec2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vec2 out(0.0f);
  for (int a = 0; a < 2; ++a) {
    // Content 300 wide in a view of 100 hides 200; if its left edge lies 150 before the view's,
    // the result is 0.75. An overstretched elastic view can report values outside 0..1. When
    // nothing is hidden the ratio has no meaning, so the answer is 0 or 1.
    float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
    float fromMin = viewBounds_.min()[a] - contentBounds_.min()[a];
    out[a] = hidden <= 0.0f ? (fromMin > 0.0f ? 1.0f : 0.0f) : fromMin / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalizedAxis(p.x, 0);
  SetNormalizedAxis(p.y, 1);
}

// Inverts normalizedPosition: with 200 hidden and the view's min at 0, a value of 0.25 puts the
// content's min at -50. The value is not clamped, and the position is written directly, so this
// also moves an axis whose scrolling is switched off.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  float targetMin = viewBounds_.min()[axis] - value * hidden;
  Vec2 pos = c->anchoredPosition();
  float next = pos[axis] + targetMin - contentBounds_.min()[axis];
  if (std::fabs(next - pos[axis]) > 0.01f) {
    pos[axis] = next;
    c->SetAnchoredPosition(pos);
    velocity_[axis] = 0.0f;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  // While one pointer drags, a second one can't take over the anchor values stored below.
  if (!view || !c || dragging_) return;
  UpdateBounds();
  if (!view->ScreenToLocal(e.position, pointerStartLocal_)) return;
  contentStartPosition_ = c->anchoredPosition();
  dragPointer_ = e.pointerId;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* view = viewRect();
  RectTransform* c = content.Get();
  if (!dragging_ || e.pointerId != dragPointer_ || !view || !c) return;
  Vec2 local;
  if (!view->ScreenToLocal(e.position, local)) return;
  UpdateBounds();
  // Works from the start of the drag rather than from the previous event, so rounding errors don't
  // add up and content pulled past an edge returns along the same path.
  Vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - c->anchoredPosition());
  // This puts the content exactly at the edge; Elastic then gives back part of the overshoot. An
  // offset of 100 in a view of 200 leaves it about 43 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  Vec2 delta = e.scrollDelta;
  delta.y = -delta.y;  // a wheel turned away from the user shows what is above
  if (vertical && !horizontal) {
    // With one scrolling axis the stronger wheel component drives it, so a sideways wheel still
    // scrolls a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0.0f;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0.0f;
  }
  Vec2 position = c->anchoredPosition() + delta * scrollSensitivity;
  // Only Clamped is limited here; Elastic may overshoot, and LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

}  // namespace eng

// ScrollRect: a scroll view. Its content (a child of the viewport, usually taller or wider
// than it) follows drags, keeps moving with inertia after release and is held inside the
// viewport: Elastic lets it overshoot with a rubber band and springs back, Clamped stops it at
// the edges. A drag that starts on a button inside the content scrolls and cancels the click.
// Code may set the content's position directly; the view brings it back inside.
// Time runs on the unscaled clock, so a paused game still scrolls.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  ScrollRect() = default;
  ScrollRect(const ScrollRect& o);  // designer values; no listeners, no motion

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's own rect
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // spring-back time in seconds
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed kept after one second
  float scrollSensitivity = 40.0f;  // layout units per wheel notch
  Event<Vec2> onValueChanged;       // the normalized position

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vec2(0.0f); }
  bool isDragging() const { return dragging_; }

  // 0 at the left / bottom edge of the content, 1 at the right / top.
  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

  void LateUpdate() override;
  void OnDisable() override;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* viewRect() const;
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  void SetNormalizedAxis(float value, int axis);

  Rect viewBounds_, contentBounds_, prevViewBounds_, prevContentBounds_;
  Vec2 velocity_{0.0f};
  Vec2 pointerStartLocal_{0.0f}, contentStartPosition_{0.0f}, prevPosition_{0.0f};
  int dragPointer_ = 0;
  bool dragging_ = false;
  bool hasPrev_ = false;
};

}  // namespace eng

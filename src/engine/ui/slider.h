// Slider: a value between minValue and maxValue (0..1 by default) shown by a fill rect and an
// optional handle, set by pressing or dragging along it. onValueChanged fires when the value
// changes (not for SetValueWithoutNotify).
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace eng {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Slider() = default;
  Slider(const Slider& o)
      : Selectable(o), IDragHandler(o), IInitializePotentialDragHandler(o), fillRect(o.fillRect), handleRect(o.handleRect),
        direction(o.direction), minValue(o.minValue), maxValue(o.maxValue), wholeNumbers(o.wholeNumbers), value_(o.value_) {}

  Ref<RectTransform> fillRect;    // stretched from the start to the value (its parent is the fill area)
  Ref<RectTransform> handleRect;  // placed at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateFromPointer(const PointerEventData& e);

  float value_ = 0.0f;
};

}  // namespace eng

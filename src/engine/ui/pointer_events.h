// Pointer events: what the EventSystem sends, and the interfaces a component implements to
// receive them. A component receives an event when it is enabled on an active object, is not
// marked for destruction, and implements the interface:
//
//   class Pad : public eng::Component, public eng::IPointerDownHandler { ... };
//
// Down goes to the first object, from the top-most raycast hit upwards, that handles it; up and
// drag go to the objects that took the press and the drag, wherever the pointer is then.
#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Graphic;

// Finger ids are >= 0; the mouse is this id.
inline constexpr int kMousePointerId = -1;

struct RaycastResult {
  GameObject* gameObject = nullptr;  // valid within the call that produced it
  Graphic* graphic = nullptr;
  int depth = 0;  // draw order; higher is nearer the top
  int sortingOrder = 0;
  Vec2 screenPosition{0.0f};
  bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
  int pointerId = kMousePointerId;
  Vec2 position{0.0f};       // screen pixels, origin at the bottom left
  Vec2 delta{0.0f};          // since the previous frame
  Vec2 scrollDelta{0.0f};    // mouse wheel, for IScrollHandler
  Vec2 pressPosition{0.0f};
  float pressTime = 0.0f;    // unscaled time of the press
  int clickCount = 0;

  Ref<GameObject> pointerEnter;    // the object under the pointer that got enter
  Ref<GameObject> pointerPress;    // the object that took the press (gets up and click)
  Ref<GameObject> rawPointerPress; // the object hit at the press
  Ref<GameObject> pointerDrag;     // the object that takes the drag
  bool eligibleForClick = false;
  bool dragging = false;
  // Cleared by an IInitializePotentialDragHandler to start dragging on the first movement.
  bool useDragThreshold = true;

  // The hit under the pointer this frame and at the press; their objects are read through refs
  // so a destroyed object reads as missing.
  Ref<GameObject> currentRaycastObject;
  Ref<GameObject> pressRaycastObject;

  // The hovered objects, innermost first (every one got enter).
  std::vector<Ref<GameObject>> hovered;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  // e.scrollDelta.y holds the wheel movement (positive: away from the user).
  virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace eng

// EventSystem: turns touches and the mouse into UI pointer events, once a frame at the UI step
// (after the fixed steps, before Update).
//
// Each finger is its own pointer (id = finger id); the mouse is pointer kMousePointerId and is
// read only while no finger is down. Per pointer:
//   - at the press: enter (to the hit and its ancestors), then down to the first object up from
//     the top-most hit that handles it (or, failing that, that handles click); the object that
//     takes drags is found the same way;
//   - while held: enter/exit as the pointer crosses objects, drag in every frame it moved once
//     past the drag threshold (or at once, when a handler cleared useDragThreshold). A drag taken
//     by another object (a scroll view under a button) sends up to the pressed object and
//     cancels its click. A press that travels past the drag threshold is no longer a click, as
//     on every phone: a glyph traced from a button and back onto it does not press it;
//     When the pressed object takes no drags, what takes drags right under the press point
//     (not under a panel's cover) gets the press from there on: the pressed object gets up, the
//     new one down at the press point, then drags;
//   - at the release: up to the pressed object, click when released over that same object
//     (and the press never travelled), end-drag, and for fingers exit.
// A press that lands under an opacity group still guarding its presses (CanvasGroup::
// ignorePressesUntil, a screen that has just appeared) is swallowed whole: nothing gets its down,
// up or click, and nothing under the group gets it either.
// The enabled flag is the game's global input switch: while the system is disabled nothing is
// delivered. A press made before the switch went off keeps its targets, so the release after
// the switch comes back on still reaches the pressed object; a finger lifted while off is
// forgotten, and a finger put down while off is ignored until it lifts.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class EventSystem : public Component {
 public:
  // The event system of the running scene (the most recently awoken one that still exists),
  // enabled or not; null when there is none.
  static EventSystem* current();

  // How far a press travels before it drags and stops being a click: a few millimetres of
  // screen, whatever its density.
  float dragThresholdMillimetres = 2.5f;
  float PixelDragThreshold() const;

  // True when a UI raycast target is under the screen point (targets under a group that does
  // not block raycasts, or on a canvas without a raycaster, do not count).
  bool IsPointerOverUI(Vec2 screenPoint) const;
  // True while the pointer (a finger id, or kMousePointerId) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
  // Every raycast target under the point, top-most first.
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
  // The state of a pointer that is down or hovering (null otherwise).
  const PointerEventData* GetPointer(int pointerId) const;

  void Awake() override;
  void OnDestroy() override;

  // Called by the frame loop at the UI step.
  void Tick();
  static void ResetAll();

 private:
  struct Pointer {
    PointerEventData data;
    GameObject* hit = nullptr;  // top-most object under it, valid during this frame's processing
    bool inUse = false;
    bool seen = false;      // its finger is still in the input state
    bool pressed = false;   // down delivered (or due), up not yet
    bool ignored = false;   // went down while input was off: no events until it lifts
  };

  void Process();
  void TrackWhileDisabled();
  void ProcessTouches();
  void ProcessMouse();
  void ReleaseLostTouches();

  Pointer* Find(int id);
  const Pointer* Find(int id) const;
  Pointer& Acquire(int id, Vec2 position);
  void Free(Pointer& p);

  void Raycast(Pointer& p);
  void Press(Pointer& p);
  void Release(Pointer& p, bool isTouch);
  void Forget(Pointer& p);
  void Drag(Pointer& p);
  // A press that travelled past the drag threshold is no click any more.
  void TrackTravel(Pointer& p);
  void HandOver(Pointer& p);
  void EnterExit(Pointer& p, GameObject* newEnter);

  std::vector<Pointer> pointers_;
  std::vector<RaycastResult> handOverHits_;
  Vec2 lastMouse_{0.0f};
  bool mouseSeen_ = false;
  bool frameDirty_ = true;  // the UI may have changed since the last pass
};

}  // namespace eng

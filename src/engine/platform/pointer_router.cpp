/*
 * Feeds window pointer events into the Input queue, giving the mouse and the fingers one shared
 * set of touch ids. A press takes a slot through Acquire, moves and releases look it up again
 * through Find, and a release frees it for a later press. The slot index is the touch id, so slots
 * are reused in place and never erased. CancelAll releases whatever is still held.
 */
#include "engine/platform/pointer_router.h"

#include "engine/input/input.h"

namespace eng {

int PointerRouter::Acquire(int64_t deviceFinger, bool mouse) {
  // The lowest free slot wins: with 0 and 2 used, the new touch gets id 1.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (!slots_[i].used) {
      slots_[i] = Slot{deviceFinger, true, mouse};
      return static_cast<int>(i);
    }
  slots_.push_back(Slot{deviceFinger, true, mouse});
  return static_cast<int>(slots_.size() - 1);
}

int PointerRouter::Find(int64_t deviceFinger, bool mouse) const {
  // The mouse holds one slot at most, so its deviceFinger is ignored; -1 means no live touch.
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].mouse == mouse && (mouse || slots_[i].deviceFinger == deviceFinger))
      return static_cast<int>(i);
  return -1;
}

int PointerRouter::activeTouches() const {
  int n = 0;
  for (const Slot& s : slots_) n += s.used ? 1 : 0;
  return n;
}

void PointerRouter::MouseButton(int button, bool down, Vec2 position) {
  if (button < 0 || button > 2) return;
  if (button != 0) {
    // Queued on a change only, so a repeated press or a release after CancelAll sends nothing.
    if (buttonsHeld_[button] != down) Input::QueueMouseButton(button, down, position);
    buttonsHeld_[button] = down;
    return;
  }
  int mouseTouch = Find(0, true);
  if (down) {
    // With a finger on the screen the fingers drive the primary pointer; the mouse waits.
    if (mouseTouch >= 0 || activeTouches() > 0) return;
    Input::QueueTouch(Acquire(0, true), TouchPhase::Began, position);
  } else if (mouseTouch >= 0) {
    Input::QueueTouch(mouseTouch, TouchPhase::Ended, position);
    slots_[static_cast<size_t>(mouseTouch)].used = false;
  }
}

void PointerRouter::MouseMove(Vec2 position) {
  Input::QueueMouseMove(position);
  int mouseTouch = Find(0, true);
  if (mouseTouch >= 0) Input::QueueTouch(mouseTouch, TouchPhase::Moved, position);
}

void PointerRouter::MouseWheel(float delta) { Input::QueueScroll(delta); }

void PointerRouter::Finger(int64_t deviceFinger, FingerAction action, Vec2 position) {
  int id = Find(deviceFinger, false);
  switch (action) {
    case FingerAction::Down:
      // A repeated Down keeps the finger's slot and id.
      if (id < 0) id = Acquire(deviceFinger, false);
      Input::QueueTouch(id, TouchPhase::Began, position);
      break;
    case FingerAction::Move:
      if (id >= 0) Input::QueueTouch(id, TouchPhase::Moved, position);
      break;
    case FingerAction::Up:
    case FingerAction::Cancel:
      if (id < 0) break;
      Input::QueueTouch(id, action == FingerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled, position);
      slots_[static_cast<size_t>(id)].used = false;
      break;
  }
}

void PointerRouter::CancelAll(Vec2 lastPosition) {
  for (size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used) {
      // The slot stays in the vector as free; a later Move or Up of the same finger finds none and
      // is dropped.
      Input::QueueTouch(static_cast<int>(i), TouchPhase::Canceled, lastPosition);
      slots_[i].used = false;
    }
  for (int b = 1; b < 3; ++b)
    if (buttonsHeld_[b]) {
      Input::QueueMouseButton(b, false, lastPosition);
      buttonsHeld_[b] = false;
    }
}

}  // namespace eng

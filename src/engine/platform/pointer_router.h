// Turns the window's mouse and finger events into the engine's input: every finger is a touch
// with a small id (the lowest free one); the mouse's primary button acts as one more touch while
// no finger is down, so the game sees one kind of pointer on every device. The secondary and
// middle buttons stay mouse buttons. Positions are pixels with the origin at the bottom left.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class PointerRouter {
 public:
  enum class FingerAction { Down, Move, Up, Cancel };

  // button: 0 primary, 1 secondary, 2 middle.
  void MouseButton(int button, bool down, Vec2 position);
  void MouseMove(Vec2 position);
  void MouseWheel(float delta);
  // `deviceFinger`: the platform's id for the finger (any 64-bit value).
  void Finger(int64_t deviceFinger, FingerAction action, Vec2 position);
  // Ends every touch and held button (the window lost focus mid-press).
  void CancelAll(Vec2 lastPosition);

  int activeTouches() const;

 private:
  struct Slot {
    int64_t deviceFinger = 0;
    bool used = false;
    bool mouse = false;
  };
  int Acquire(int64_t deviceFinger, bool mouse);
  int Find(int64_t deviceFinger, bool mouse) const;

  std::vector<Slot> slots_;  // index = touch id
  bool buttonsHeld_[3] = {false, false, false};
};

}  // namespace eng

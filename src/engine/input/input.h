// Pointer and touch state for the current frame.
// The platform (or a test) queues raw events; at the start of each frame they become the state
// read by game code: buttons down / held / released this frame, positions, touches and deltas.
// Screen coordinates are pixels with the origin at the bottom left and y pointing up.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Mouse buttons 0 (primary), 1 (secondary), 2 (middle). On touch screens the first finger
  // drives button 0 and mousePosition.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mousePosition();
  static float mouseScrollDelta();

  // Fingers on the screen, including those that lifted this frame (phase Ended).
  static int touchCount();
  static const Touch& GetTouch(int index);

  // One queued event, as the platform (or a test, or a replay) queued it.
  struct Event {
    enum Kind { MouseMove, MouseButton, Scroll, TouchEvent } kind = MouseMove;
    int id = 0;  // button or finger
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
    float amount = 0.0f;
  };

  // --- injection: the platform and tests ---
  static void QueueMouseMove(Vec2 position);
  static void QueueMouseButton(int button, bool down, Vec2 position);
  static void QueueScroll(float delta);
  static void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
  static void Queue(const Event& event);
  // The events queued for the next frame, in order (what a recording keeps); dropping them
  // leaves the state as it is (a replay ignores the window's own input).
  static const std::vector<Event>& Queued();
  static void DropQueued();

  // Applies the queued events (called by the runtime at the start of a frame).
  static void BeginFrame();
  static void Reset();
};

}  // namespace eng

/*
 * Collects raw pointer events in a queue and turns them, once per frame, into the state that the
 * getters read. Queuing only appends, so what the getters return stays put until BeginFrame clears
 * the previous frame's edges, takes the whole queue and applies it in order, or until Reset wipes
 * everything. All of it lives in one shared State without a lock, so queuing, BeginFrame and
 * reading must not overlap between threads.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace eng {

namespace {

using RawEvent = Input::Event;

struct State {
  std::vector<RawEvent> queue, batch;
  // held lasts across frames, while down and up are edges that BeginFrame clears. A press and a
  // release queued for the same frame set both edges and leave held false, so a quick click is
  // still seen.
  bool held[3] = {false, false, false};
  bool down[3] = {false, false, false};
  bool up[3] = {false, false, false};
  Vec2 mouse{0.0f};
  float scroll = 0.0f;
  std::vector<Touch> touches;
  // -1 means that no finger owns the button.
  int primaryFinger = -1;  // the finger that drives button 0
};

State& S() {
  static State s;
  return s;
}

bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
Vec2 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().scroll; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// A negative index becomes a huge size_t, so at() throws for it as it does for one past the end.
// The reference is good only until the next BeginFrame or Reset.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<size_t>(index)); }

void Input::QueueMouseMove(Vec2 p) { S().queue.push_back({RawEvent::MouseMove, 0, false, TouchPhase::Moved, p, 0.0f}); }
void Input::QueueMouseButton(int button, bool down, Vec2 p) {
  S().queue.push_back({RawEvent::MouseButton, button, down, TouchPhase::Began, p, 0.0f});
}
void Input::QueueScroll(float delta) { S().queue.push_back({RawEvent::Scroll, 0, false, TouchPhase::Moved, {}, delta}); }
void Input::QueueTouch(int fingerId, TouchPhase phase, Vec2 p) {
  S().queue.push_back({RawEvent::TouchEvent, fingerId, false, phase, p, 0.0f});
}

void Input::Queue(const Event& e) { S().queue.push_back(e); }
// This is the live queue, which BeginFrame empties, so a recorder has to copy it before the frame
// starts.
const std::vector<Input::Event>& Input::Queued() { return S().queue; }
void Input::DropQueued() { S().queue.clear(); }

void Input::BeginFrame() {
  State& s = S();
  for (int b = 0; b < 3; ++b) s.down[b] = s.up[b] = false;
  s.scroll = 0.0f;
  // Fingers that lifted last frame leave; the others start the frame stationary.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2(0.0f);
  }
  s.batch.clear();
  // Swapping with the cleared batch leaves the queue empty and lets both vectors keep their
  // capacity for later frames.
  s.batch.swap(s.queue);
  for (const RawEvent& e : s.batch) {
    switch (e.kind) {
      case RawEvent::MouseMove: s.mouse = e.position; break;
      case RawEvent::Scroll: s.scroll += e.amount; break;
      case RawEvent::MouseButton:
        if (!ValidButton(e.id)) break;
        s.mouse = e.position;
        // Edges need a change of held, so a repeated press without a release gives no second down.
        if (e.down && !s.held[e.id]) s.down[e.id] = true;
        if (!e.down && s.held[e.id]) s.up[e.id] = true;
        s.held[e.id] = e.down;
        break;
      case RawEvent::TouchEvent: {
        auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
        if (e.phase == TouchPhase::Began) {
          if (it == s.touches.end()) {
            s.touches.push_back(Touch{e.id, e.position, Vec2(0.0f), TouchPhase::Began});
          } else {
            it->position = e.position;
            it->phase = TouchPhase::Began;
          }
          // A later finger does not take over while one is primary. When the primary lifts,
          // fingers already on the screen are not promoted; the next Began claims the button.
          if (s.primaryFinger < 0) {
            s.primaryFinger = e.id;
            s.mouse = e.position;
            if (!s.held[0]) s.down[0] = true;
            s.held[0] = true;
          }
        } else if (it != s.touches.end()) {
          // Several moves in one frame add up: x going from 10 to 12 and then to 15 gives a delta
          // of 2 + 3 = 5.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          if (e.phase == TouchPhase::Moved) {
            // A finger that lands and moves in the same frame keeps Began, so game code does not
            // miss the start of the touch.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
          } else {
            it->phase = e.phase;
          }
          if (e.id == s.primaryFinger) {
            s.mouse = e.position;
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
              s.primaryFinger = -1;
              if (s.held[0]) s.up[0] = true;
              s.held[0] = false;
            }
          }
        }
        break;
      }
    }
  }
}

void Input::Reset() {
  State& s = S();
  // This also discards queued events and the primary finger, and raises no up edge for a button
  // that was held.
  s = State();
}

}  // namespace eng

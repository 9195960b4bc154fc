/*
 * Plans random gestures as lists of screen points and feeds them to the input queue one sample a
 * frame. Tick plans a new gesture once the fingers are gone and the rest has run out, and clears
 * them when all paths are spent. Every choice draws from the one seeded generator, so adding or
 * reordering a draw changes all later gestures.
 */
#include "game/autoplay/monkey.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/screen.h"

namespace game {

eng::Vec2 Monkey::AnyPoint() {
  return eng::Vec2(rng_.Range(0.0f, static_cast<float>(eng::Screen::width)),
                   rng_.Range(0.0f, static_cast<float>(eng::Screen::height)));
}

void Monkey::Plan() {
  fingers_.clear();
  const int kind = rng_.Range(0, 100);
  // The same roll picks the shape below: under 6 gives two taps, 6 to 49 one tap, 50 to 59 a long
  // press, and the rest a drag.
  const int count = kind < 6 ? 2 : 1;  // a few gestures with a second finger
  for (int f = 0; f < count; ++f) {
    Finger finger;
    finger.id = f;
    // A second finger comes down while the first is still on the glass.
    finger.startFrame = f == 0 ? 0 : rng_.Range(0, std::max(1, static_cast<int>(fingers_[0].path.size()) - 1));
    eng::Vec2 p = AnyPoint();
    finger.path.push_back(p);
    if (kind < 50) {
      // A tap needs this second sample, since the first is sent as Began and only a later one can
      // be Ended.
      finger.path.push_back(p);  // tap
    } else if (kind < 60) {
      finger.path.assign(static_cast<size_t>(rng_.Range(30, 90)), p);  // long press
    } else {
      // A drag: a wandering path with a random heading and speed, sometimes off the screen.
      const int samples = rng_.Range(4, 60);
      eng::Vec2 v = rng_.InsideUnitCircle() * rng_.Range(5.0f, 80.0f);
      for (int i = 0; i < samples; ++i) {
        v += rng_.InsideUnitCircle() * 12.0f;
        p += v;
        finger.path.push_back(p);
      }
    }
    fingers_.push_back(std::move(finger));
    ++touches_;
  }
}

void Monkey::Tick() {
  if (fingers_.empty()) {
    if (rest_ > 0) {
      --rest_;
      return;
    }
    Plan();
  }
  for (Finger& f : fingers_) {
    if (f.startFrame > 0) {
      --f.startFrame;
      continue;
    }
    if (f.next >= f.path.size()) continue;
    const bool first = f.next == 0;
    const bool last = f.next + 1 == f.path.size();
    const eng::TouchPhase phase = first ? eng::TouchPhase::Began : last ? eng::TouchPhase::Ended : eng::TouchPhase::Moved;
    eng::Input::QueueTouch(f.id, phase, f.path[f.next]);
    ++f.next;
  }
  const bool done = std::all_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.next >= f.path.size(); });
  if (done) {
    fingers_.clear();
    rest_ = rng_.Range(0, 12);
  }
}

// Fingers still waiting or already ended are skipped; the others lift where they were last seen.
void Monkey::Lift() {
  for (Finger& f : fingers_)
    if (f.next > 0 && f.next < f.path.size()) eng::Input::QueueTouch(f.id, eng::TouchPhase::Ended, f.path[f.next - 1]);
  fingers_.clear();
}

}  // namespace game

// Monkey: random fingers on the screen, to prove that no sequence of touches crashes the game or
// leaves it deaf. Each gesture is a tap, a drag along a wandering path, a long press or, now and
// then, a second finger joining a first; between gestures the hand rests a few frames. The
// touches go through eng::Input's queue, the same way the platform delivers real ones. Seeded:
// the same seed makes the same touches.
//
//   Monkey monkey(42);
//   while (monkey.Touches() < 10000) { monkey.Tick(); runtime.Frame(dt); }
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace game {

class Monkey {
 public:
  explicit Monkey(uint64_t seed) : rng_(seed) {}

  // Queues this frame's touches. Call once before every frame.
  void Tick();
  // Ends any finger still down (before a scene is changed by hand, or at the end of a run).
  void Lift();
  // Gestures begun so far (a two-finger gesture counts two).
  int64_t Touches() const { return touches_; }
  bool FingerDown() const { return !fingers_.empty(); }

 private:
  struct Finger {
    int id = 0;
    std::vector<eng::Vec2> path;  // one sample a frame; the last one lifts
    size_t next = 0;
    int startFrame = 0;           // frames to wait before going down
  };
  void Plan();
  eng::Vec2 AnyPoint();

  eng::Rng rng_;
  std::vector<Finger> fingers_;
  int rest_ = 0;
  int64_t touches_ = 0;
};

}  // namespace game

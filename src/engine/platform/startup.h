// Hooks that run once, before the first scene is built (the game creates its save store here).
#pragma once

#include <functional>

namespace eng {

class Startup {
 public:
  // Registered hooks run in registration order; usually registered from static initialisers.
  static void Register(std::function<void()> hook);
  static void RunAll();
};

}  // namespace eng

// GamePause: the one answer to "is the game paused": a full-screen panel is open or a dialog
// shows. Combat holds still while it is (waves wait, units and the hero do not act).
#pragma once

namespace game {

class GamePause {
 public:
  static bool IsPaused();
};

}  // namespace game

// SessionDataController: the time of the very first start, stamped by a start-up hook before the
// first scene loads (which is also the save store's first use, so it loads there).
#pragma once

#include "engine/platform/clock.h"

namespace game {

class SessionDataController {
 public:
  static constexpr const char* FIRST_SESSION_START_TIME = "first_session_start_time";

  // The start-up hook: stores the current local time's ticks when no first start is recorded.
  static void OnGameStart();
  // The first start as an unspecified date-time of local ticks (tick 0 when none is recorded).
  static eng::DateTime FirstGameStartTime();
};

}  // namespace game

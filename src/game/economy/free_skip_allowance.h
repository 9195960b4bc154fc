// FreeSkipAllowance: how many running constructions the player may still finish at once for free
// today. Each local calendar day grants GameConfig.FreeDailyRVVideoCount skips; what is used is
// saved under "free_skip_day" (the local day number the count belongs to) and "free_skip_used".
// A clock set backwards grants nothing new until it passes the saved day again, so turning the
// clock back and forth cannot refill the allowance.
//
//   if (FreeSkipAllowance::TryUse()) building->CompleteConstruction();
#pragma once

#include <cstdint>

namespace game {

class FreeSkipAllowance {
 public:
  static constexpr const char* DAY_KEY = "free_skip_day";
  static constexpr const char* USED_KEY = "free_skip_used";

  // Skips left today (0 when the daily count is 0 or less).
  static int Remaining();
  // Uses one and saves the count with the store's next write; false, changing nothing, when none
  // is left.
  static bool TryUse();
  // Grows at every skip used, so panels can tell their shown count is stale without asking the
  // save store every frame.
  static uint32_t Generation();

  // Days since 0001-01-01 on the local clock.
  static int64_t Today();

 private:
  static int DailyCount();
};

}  // namespace game

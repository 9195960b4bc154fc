#include "game/economy/free_skip_allowance.h"

#include <algorithm>

#include "engine/platform/clock.h"
#include "game/core/database.h"
#include "game/data/game_config.h"

namespace game {

namespace {
uint32_t& TheGeneration() {
  static uint32_t generation = 0;
  return generation;
}

// The skips already used on the day the allowance now counts for.
int UsedToday(int64_t today) {
  Database& db = Database::Instance();
  const int64_t savedDay = db.GetData(FreeSkipAllowance::DAY_KEY, int64_t{0});
  // A later day starts afresh; the saved day or one the clock was set back from keeps its count.
  if (today > savedDay) return 0;
  return std::max(0, db.GetData(FreeSkipAllowance::USED_KEY, int32_t{0}));
}
}  // namespace

int64_t FreeSkipAllowance::Today() { return eng::DateTime::Now().Ticks() / eng::TimeSpan::TicksPerDay; }

int FreeSkipAllowance::DailyCount() {
  const GameConfig* config = GameConfig::Instance();
  return config ? std::max(0, config->FreeDailyRVVideoCount) : 0;
}

int FreeSkipAllowance::Remaining() { return std::max(0, DailyCount() - UsedToday(Today())); }

bool FreeSkipAllowance::TryUse() {
  const int64_t today = Today();
  const int used = UsedToday(today);
  if (used >= DailyCount()) return false;
  Database& db = Database::Instance();
  // A clock set back keeps counting on the later day it was set back from.
  const int64_t day = std::max(today, db.GetData(DAY_KEY, int64_t{0}));
  db.SetData(DAY_KEY, day, true);
  db.SetData(USED_KEY, int32_t{used + 1}, true);
  ++TheGeneration();
  return true;
}

uint32_t FreeSkipAllowance::Generation() { return TheGeneration(); }

}  // namespace game

/*
 * Keeps the first start's ticks in the database, where a negative value counts as not recorded, so
 * later starts leave the stored time alone.
 */
#include "game/core/session_data_controller.h"

#include <cstdint>

#include "game/core/database.h"

namespace game {

void SessionDataController::OnGameStart() {
  auto& db = Database::Instance();
  if (db.GetData(FIRST_SESSION_START_TIME, int64_t{-1}) < 0)
    db.SetData(FIRST_SESSION_START_TIME, eng::DateTime::Now().Ticks(), true);
}

eng::DateTime SessionDataController::FirstGameStartTime() {
  return eng::DateTime(Database::Instance().GetData(FIRST_SESSION_START_TIME, int64_t{0}));
}

}  // namespace game

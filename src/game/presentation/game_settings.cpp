/*
 * Keeps the global haptics switch in step with one database flag: applying copies store to switch,
 * setting writes switch and store.
 */
#include "game/presentation/game_settings.h"

#include "engine/platform/haptics.h"
#include "game/core/database.h"

namespace game {

bool GameSettings::Vibration() { return Database::Instance().GetData(VIBRATION_KEY, true); }

void GameSettings::ApplyStoredVibration() { eng::Haptics::enabled = Vibration(); }

void GameSettings::SetVibration(bool on) {
  eng::Haptics::enabled = on;
  Database::Instance().SetData(VIBRATION_KEY, on, true);
}

}  // namespace game

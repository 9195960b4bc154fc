/*
 * Compares the application's version with the stored one and runs the migrations that lie between
 * them, moving the stored version forward after each.
 */
#include "game/core/update_migration_controller.h"

#include "engine/core/log.h"
#include "game/core/update_migration_utility.h"

namespace game {

std::vector<UpdateMigrationController::Migration> UpdateMigrationController::migrations = {
    {"0.0.1", &UpdateMigrationController::MigrationV1},
};

void UpdateMigrationController::MigrationV1() {}

void UpdateMigrationController::Migrate() {
  const std::string current = UpdateMigrationUtility::GetCurrentVersion();
  const std::string old = UpdateMigrationUtility::GetOldVersion();
  if (UpdateMigrationUtility::IsVersionNewer(current, old)) {
    for (const Migration& migration : migrations) {
      // `old` keeps the value read at the start, so the stores inside the loop do not shift the
      // range: from 0.0.1 to 0.0.3, entries 0.0.2 and 0.0.3 run.
      if (!UpdateMigrationUtility::IsVersionNewer(migration.version, old) ||
          !UpdateMigrationUtility::IsVersionNewerOrSame(current, migration.version))
        continue;
      eng::Log::Info("Migrating saved data to version " + migration.version);
      if (migration.action) migration.action();
      UpdateMigrationUtility::SetOldVersion(migration.version);
    }
  }
  // Also reached when the application is older than the stored version, which is then lowered.
  UpdateMigrationUtility::SetOldVersion(current);
}

}  // namespace game

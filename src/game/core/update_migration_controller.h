// UpdateMigrationController: the data migrations, each run once, on the first start of the
// version that introduced it (or of any later version, when a player skips versions).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class UpdateMigrationController {
 public:
  struct Migration {
    std::string version;
    std::function<void()> action;
  };

  // In the order they run. Tests replace the list.
  static std::vector<Migration> migrations;

  // When the application is newer than the stored version, runs every migration v with
  // old < v <= current, in list order, storing v after each; then stores the application's
  // version in every case. A migration that throws stops here: the rest, and the final store,
  // do not run, and the exception reaches the caller.
  static void Migrate();

  // The migration of 0.0.1: nothing needed moving yet.
  static void MigrationV1();
};

}  // namespace game

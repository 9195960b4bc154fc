// Tests of anything that keeps progress in the save store: each test starts with no save file,
// an empty preference store and no process-wide state, and can simulate a restart of the game.
#pragma once

#include <filesystem>
#include <string>

#include "common/engine_fixture.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/singleton.h"
#include "game/services/services.h"

namespace testing_support {

// What a new process would start with: no singletons, nothing loaded, preferences read again.
inline void RestartGameState() {
  game::DestroyAllSingletonsForTesting();
  game::PlayerData::ResetForTesting();
  eng::Preferences::Unload();
}

inline void EraseSaveFiles() {
  std::error_code ec;
  std::filesystem::remove(game::Database::SavePath(), ec);
  std::filesystem::remove(game::Database::SavePath() + ".tmp", ec);
  std::filesystem::remove(eng::Preferences::FilePath(), ec);
}

// Every service back on its local implementation (tests may have put fakes in).
inline void UseLocalServices() {
  game::Services::SetAds(nullptr);
  game::Services::SetAnalytics(nullptr);
  game::Services::SetAttribution(nullptr);
  game::Services::SetNotifications(nullptr);
}

class SaveTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EraseSaveFiles();
    RestartGameState();
  }
  void TearDown() override {
    RestartGameState();
    EraseSaveFiles();
    EngineTest::TearDown();
  }
  // Saves nothing: the next Database::Instance() loads from storage like a new process.
  static void Restart() { RestartGameState(); }
  static game::Database& Db() { return game::Database::Instance(); }
};

}  // namespace testing_support

// Focused play time (never decreasing in storage, the one-time move of the old preference key)
// and the first-start stamp made by the start-up hook.
#include <gtest/gtest.h>

#include "common/save_fixture.h"
#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/startup.h"
#include "game/core/game_playtime_controller.h"
#include "game/core/session_data_controller.h"

namespace {

using game::GamePlaytimeController;
using testing_support::SaveTest;

using SessionStateTest = SaveTest;

// Reads the stored value directly, apart from the controller's running PlayTime. The default of -1
// means nothing is stored, which keeps that case distinct from a stored 0.
float StoredPlaytime() { return game::Database::Instance().GetData(GamePlaytimeController::PLAYTIME_KEY, -1.0f); }

TEST_F(SessionStateTest, PlayTimeCountsOnlyWithFocus) {
  auto& playtime = GamePlaytimeController::Instance();
  for (int i = 0; i < 60; ++i) {
    Step();
    // The tests drive the controller by hand, once after each frame. Sixty focused frames add up
    // to one second, within a tolerance for the float sum.
    playtime.Update();
  }
  eng::Application::isFocused = false;
  for (int i = 0; i < 60; ++i) {
    Step();
    playtime.Update();
  }
  // The focus flag is shared by the whole process, so it is set back before the check.
  eng::Application::isFocused = true;
  EXPECT_NEAR(playtime.PlayTime, 1.0f, 1e-3f);
}

TEST_F(SessionStateTest, StoredPlayTimeNeverDecreasesExceptThroughAReset) {
  auto& playtime = GamePlaytimeController::Instance();
  playtime.PlayTime = 30.0f;
  playtime.Save();
  playtime.PlayTime = 10.0f;
  // 10 is below the stored 30, so this save leaves the store as it is.
  playtime.Save();
  EXPECT_EQ(StoredPlaytime(), 30.0f);

  // Unlike Save, this may lower the stored value, here from 30 to 0, and so sets a new floor for
  // later saves.
  playtime.ResetPlaytime();
  EXPECT_EQ(StoredPlaytime(), 0.0f);
  playtime.Save();
  EXPECT_EQ(StoredPlaytime(), 0.0f);
  playtime.PlayTime = 0.5f;
  playtime.Save();
  EXPECT_EQ(StoredPlaytime(), 0.5f) << "stored once it exceeds the reset value";

  game::Database::Instance().SetData(GamePlaytimeController::PLAYTIME_KEY, 90.0f, true);
  // Takes the stored 90 over into the running counter, which stood at 0.5.
  playtime.SyncPlaytime();
  EXPECT_EQ(playtime.PlayTime, 90.0f);
}

// Spaces around the number, a thousands comma, a plus sign and an exponent are accepted, so "
// 1,250.25 " gives 1250.25. Text that is no number, a negative value and zero store nothing, yet
// the old key is deleted in those cases too.
TEST_F(SessionStateTest, OldSessionTimeMovesIntoTheStoreOnce) {
  struct Case {
    const char* text;
    float stored;  // -1: nothing stored
  } cases[] = {{"125.5", 125.5f}, {" 1,250.25 ", 1250.25f}, {"+3e2", 300.0f}, {"abc", -1.0f}, {"-4", -1.0f}, {"0", -1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts from an empty store, since a value moved by the case before would still be there.
    testing_support::EraseSaveFiles();
    Restart();
    eng::Preferences::SetString(GamePlaytimeController::LEGACY_SESSION_KEY, c.text);
    // The old key has to be flushed before the restart in which it is moved.
    eng::Preferences::Save();
    Restart();
    auto& playtime = GamePlaytimeController::Instance();
    EXPECT_EQ(StoredPlaytime(), c.stored);
    EXPECT_EQ(playtime.PlayTime, c.stored < 0 ? 0.0f : c.stored);
    EXPECT_FALSE(eng::Preferences::HasKey(GamePlaytimeController::LEGACY_SESSION_KEY));
    Restart();
    EXPECT_FALSE(eng::Preferences::HasKey(GamePlaytimeController::LEGACY_SESSION_KEY)) << "the deletion was flushed";
  }
}

TEST_F(SessionStateTest, TheStartUpHookStampsTheFirstStartOnce) {
  // The stamp must lie between this reading and one taken after the hook has run.
  const int64_t before = eng::DateTime::Now().Ticks();
  eng::Startup::RunAll();
  const int64_t stamp = game::SessionDataController::FirstGameStartTime().Ticks();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, eng::DateTime::Now().Ticks());
  ASSERT_TRUE(Db().ForceWriteSave());

  Restart();
  // Moves the clock one day ahead, so that a stamp written again would differ clearly from the
  // first; the shift is cleared right after the hook has run.
  eng::WallClock::shift = eng::TimeSpan::FromSeconds(86400);
  eng::Startup::RunAll();
  eng::WallClock::shift = {};
  EXPECT_EQ(game::SessionDataController::FirstGameStartTime().Ticks(), stamp) << "a later start keeps the first one";
}

}  // namespace

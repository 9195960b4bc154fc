// The free construction skips of a day: GameConfig.FreeDailyRVVideoCount of them per local day,
// kept across a restart, new ones only on a later day, and none from setting the clock back.
#include <gtest/gtest.h>

#include <memory>

#include "common/save_fixture.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "game/core/scriptable_instance.h"
#include "game/data/game_config.h"
#include "game/economy/free_skip_allowance.h"

namespace {

using game::FreeSkipAllowance;

class FreeSkipTest : public testing_support::SaveTest {
 protected:
  static constexpr double kDay = 24.0 * 3600.0;

  void SetUp() override {
    SaveTest::SetUp();
    eng::WallClock::fixedUtcTicks = 639'000'000'000'000'000;
    eng::WallClock::shift = {};
    // 08:00 on the local clock, whatever the machine's time zone.
    const int64_t local = eng::DateTime::Now().Ticks();
    startShift = static_cast<double>(8 * eng::TimeSpan::TicksPerHour - local % eng::TimeSpan::TicksPerDay) /
                 static_cast<double>(eng::TimeSpan::TicksPerSecond);
    ClockAt(0.0);
    config = std::make_shared<game::GameConfig>();
    config->FreeDailyRVVideoCount = 2;
    AddConfig();
  }
  void TearDown() override {
    eng::WallClock::fixedUtcTicks = 0;
    eng::WallClock::shift = {};
    SaveTest::TearDown();
  }
  void AddConfig() {
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {config};
  }
  // `seconds` after 08:00 of the first day.
  void ClockAt(double seconds) const { eng::WallClock::shift = eng::TimeSpan::FromSeconds(startShift + seconds); }

  std::shared_ptr<game::GameConfig> config;
  double startShift = 0.0;
};

TEST_F(FreeSkipTest, ADayGrantsTheDailyCountKeptAcrossARestart) {
  EXPECT_EQ(FreeSkipAllowance::Remaining(), 2);
  const uint32_t generation = FreeSkipAllowance::Generation();
  EXPECT_TRUE(FreeSkipAllowance::TryUse());
  EXPECT_NE(FreeSkipAllowance::Generation(), generation) << "panels learn that their count is stale";
  ASSERT_TRUE(Db().ForceWriteSave());

  Restart();
  eng::Runtime::Get().Reset();
  AddConfig();
  ClockAt(15.0 * 3600.0);  // 23:00, the same day
  EXPECT_EQ(FreeSkipAllowance::Remaining(), 1) << "the use survives the restart";
  EXPECT_TRUE(FreeSkipAllowance::TryUse());
  EXPECT_FALSE(FreeSkipAllowance::TryUse()) << "none left today";
  EXPECT_EQ(Db().GetData(FreeSkipAllowance::USED_KEY, int32_t{0}), 2) << "a refused skip counts nothing";

  ClockAt(16.5 * 3600.0);  // 00:30 of the next day
  EXPECT_EQ(FreeSkipAllowance::Remaining(), 2);
}

TEST_F(FreeSkipTest, SettingTheClockBackGrantsNothingUntilItPassesTheUsedDayAgain) {
  ClockAt(3.0 * kDay);
  EXPECT_TRUE(FreeSkipAllowance::TryUse());
  EXPECT_TRUE(FreeSkipAllowance::TryUse());
  const struct {
    double at;
    int left;
  } cases[] = {{1.0 * kDay, 0}, {-10.0 * kDay, 0}, {3.0 * kDay, 0}, {4.0 * kDay, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at / kDay);
    ClockAt(c.at);
    EXPECT_EQ(FreeSkipAllowance::Remaining(), c.left);
  }
  ClockAt(1.0 * kDay);
  EXPECT_FALSE(FreeSkipAllowance::TryUse()) << "a clock set back does not refill the day it came from";

  config->FreeDailyRVVideoCount = 0;
  ClockAt(9.0 * kDay);
  EXPECT_EQ(FreeSkipAllowance::Remaining(), 0);
  EXPECT_FALSE(FreeSkipAllowance::TryUse());
}

}  // namespace

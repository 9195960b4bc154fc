// The wallet and its notifications, the save gate, the last played scene and ad pacing.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/save_fixture.h"
#include "game/core/player_data.h"

namespace {

using game::PlayerData;
using testing_support::SaveTest;

// Records wallet notifications on top of the save fixture, so a test can compare both the stored
// values and the exact sequence of announcements. The base set-up runs before the listener is
// added. Tests change PlayerData through its static functions, then call Restart and look at which
// values came back from the save.
class PlayerDataTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    PlayerData::onSCWalletChange.Add([this](int64_t v) { notified.push_back(v); });
  }
  std::vector<int64_t> notified;
};

// The wallet goes 100, 0, then stays at 0: the refused spend adds no entry, while earning nothing
// announces the unchanged 0, which is the second zero in the list.
TEST_F(PlayerDataTest, SpendingNeverGoesNegativeAndARefusalIsSilent) {
  PlayerData::EarnSC(100);
  EXPECT_TRUE(PlayerData::SpendSC(100));
  EXPECT_EQ(PlayerData::scWallet(), 0);
  EXPECT_FALSE(PlayerData::SpendSC(1));
  PlayerData::EarnSC(0);
  EXPECT_EQ(notified, (std::vector<int64_t>{100, 0, 0})) << "spending all notifies 0, a refusal nothing, earning 0 notifies";
  EXPECT_TRUE(PlayerData::HasSC(0));
  EXPECT_FALSE(PlayerData::HasSC(1));
}

TEST_F(PlayerDataTest, AWalletOutOfRangeInTheSaveIsBroughtBackAndEarningStopsAtItsEnds) {
  struct Case {
    int64_t stored;
    int64_t loaded;
    int64_t earned;  // the wallet after earning 2, then after losing 5
    int64_t lost;
  };
  const int64_t max = PlayerData::MAX_SC;
  const Case cases[] = {
      {138, 138, 140, 135},
      {-500, 0, 2, 0},
      {std::numeric_limits<int64_t>::max(), max, max, max - 5},
      {max - 1, max - 1, max, max - 5},
      {std::numeric_limits<int64_t>::min(), 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Db().SetData(PlayerData::SC_WALLET_KEY, c.stored, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(PlayerData::scWallet(), c.loaded);
    EXPECT_EQ(Db().GetData(PlayerData::SC_WALLET_KEY, int64_t{-1}), c.loaded) << "the next save writes the held value";
    PlayerData::EarnSC(2);
    EXPECT_EQ(PlayerData::scWallet(), c.earned);
    PlayerData::EarnSC(-5);
    EXPECT_EQ(PlayerData::scWallet(), c.lost);
    PlayerData::EarnSC(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(PlayerData::scWallet(), max);
    Restart();
  }
}

TEST_F(PlayerDataTest, TheWalletIsPersistedAtTheNextSave) {
  // Five billion does not fit in 32 bits, so any narrowing on the way through the save would
  // change the amount.
  Db().SetData(PlayerData::SC_WALLET_KEY, int64_t{5'000'000'000}, true);
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  EXPECT_EQ(PlayerData::scWallet(), 5'000'000'000) << "loaded on first use";
  PlayerData::EarnSC(7);
  PlayerData::Save();
  Restart();
  EXPECT_EQ(PlayerData::scWallet(), 5'000'000'007);
}

TEST_F(PlayerDataTest, TheSaveGateStopsEveryWrite) {
  PlayerData::SetLevelId("Game_Menu");
  Restart();
  EXPECT_EQ(PlayerData::sceneLevelId(), "Game_Menu") << "recording the scene saves at once";

  // With the gate closed, values still change in memory, but neither SetLevelId nor Save reaches
  // the file, so the restart brings back the menu scene and an empty wallet.
  PlayerData::SetSave(false);
  PlayerData::SetLevelId("Game_Scene");
  PlayerData::EarnSC(10);
  PlayerData::Save();
  EXPECT_EQ(PlayerData::sceneLevelId(), "Game_Scene");
  Restart();
  EXPECT_EQ(PlayerData::GetLastPlayedScene(), "Game_Menu");
  EXPECT_EQ(PlayerData::scWallet(), 0);
  EXPECT_TRUE(PlayerData::canSave()) << "a new session may save again";
}

TEST_F(PlayerDataTest, AdPacingFollowsTheConfiguredThresholds) {
  // The configuration hook is static and outlives this test, so it is kept here and put back at
  // the end.
  auto* previous = PlayerData::gameConfig;
  PlayerData::gameConfig = nullptr;
  EXPECT_TRUE(PlayerData::CanEnableAds()) << "without a configuration nothing holds ads back";
  EXPECT_TRUE(PlayerData::CanShowAds());

  // Static so that the lambda below can return its address without capturing anything, as a plain
  // function pointer requires.
  static const game::AdPacing pacing{100.0f, 50.0f, 20.0f};
  PlayerData::gameConfig = [] { return &pacing; };
  PlayerData::AddToAdFreeGameTime(60.0f);
  EXPECT_FALSE(PlayerData::CanEnableAds());
  // 60 + 41 = 101 passes the first threshold of 100, where 60 alone did not.
  PlayerData::AddToAdFreeGameTime(41.0f);
  EXPECT_TRUE(PlayerData::CanEnableAds());
  EXPECT_TRUE(PlayerData::CanShowAds());
  PlayerData::ResetAdFreeInterval();
  EXPECT_FALSE(PlayerData::CanShowAds()) << "right after an advertisement";
  // The interval restarted at 0, so 21 passes the threshold of 20.
  PlayerData::AddToAdFreeGameTime(21.0f);
  EXPECT_TRUE(PlayerData::CanShowAds());

  // The gameplay counter is persisted; the session and interval counters are not.
  PlayerData::Save();
  Restart();
  // 60 + 41 + 21 = 122: resetting the interval did not touch the gameplay counter.
  EXPECT_FLOAT_EQ(PlayerData::adFreeGameplayTime(), 122.0f);
  EXPECT_EQ(PlayerData::adFreeSessionTime(), 0.0f);
  EXPECT_FALSE(PlayerData::CanShowAds());

  // A reset of the persisted counter is what the next save writes.
  PlayerData::ResetAdFreeGameplay();
  EXPECT_FALSE(PlayerData::CanEnableAds());
  PlayerData::Save();
  Restart();
  EXPECT_EQ(PlayerData::adFreeGameplayTime(), 0.0f);
  PlayerData::gameConfig = previous;
}

}  // namespace

// Hero stats: buffed values by stat, the two kinds of buff, descriptions, and the tech tree's
// bought entries surviving a restart.
#include "game/combat/hero_stat_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/save_fixture.h"
#include "game/combat/hero_tech_controller.h"
#include "game/data/data_loader.h"

namespace {

using game::HeroStat;
using game::HeroStatController;
using game::HeroTechController;

// Checks how buffs on hero stats become values, events, texts and saved tech. Temporary and
// permanent buffs sit side by side on one shared HeroStatController, and a value is computed from
// the sum of both. Bought tech goes through HeroTechController into the permanent buffs and the
// save store, from which it is applied again after a restart.
class HeroStatsTest : public testing_support::SaveTest {
 protected:
  // Looks the instance up on every call, so code after Restart does not hold a reference taken
  // before it.
  static HeroStatController& Stats() { return HeroStatController::Instance(); }
};

TEST_F(HeroStatsTest, BuffedValuesFollowEachStatsRule) {
  struct Case {
    HeroStat stat;
    float temp, perm, base, expected;
  };
  // Multipliers use base * (1 + temp + perm): 3 * 1.5 = 4.5 gives 4, while 2.5 * 1 would truncate
  // to 2, below the base, so 2.5 stays. Luck uses base * (1 - sum): 10 * 0.8 = 8, a sum of 1 or
  // more ends at the floor of 0.01, and a negative buff raises the threshold to 11. Lifesteal is
  // base * sum and may go negative.
  const Case cases[] = {
      // Multipliers: the whole part of the product, never below the base.
      {HeroStat::ShapeDamageMult, 0.0f, 0.0f, 10.0f, 10.0f},
      {HeroStat::HP, 0.25f, 0.0f, 10.0f, 12.0f},
      {HeroStat::PerfectShapeDamageMult, 0.1f, 0.15f, 40.0f, 50.0f},
      {HeroStat::Coin, 0.25f, 0.25f, 3.0f, 4.0f},
      {HeroStat::Coin, 0.0f, 0.0f, 2.5f, 2.5f},  // a fractional base comes back as it is
      {HeroStat::ShapeDamageMult, -0.5f, 0.0f, 10.0f, 10.0f},
      // Luck lowers a threshold, with a floor, untruncated.
      {HeroStat::Luck, 0.0f, 0.0f, 10.0f, 10.0f},
      {HeroStat::Luck, 0.1f, 0.1f, 10.0f, 8.0f},
      {HeroStat::Luck, 1.0f, 0.0f, 10.0f, 0.01f},
      {HeroStat::Luck, 0.5f, 1.0f, 10.0f, 0.01f},
      {HeroStat::Luck, -0.1f, 0.0f, 10.0f, 11.0f},
      // Lifesteal is the share of the base.
      {HeroStat::Lifesteal, 0.0f, 0.0f, 25.0f, 0.0f},
      {HeroStat::Lifesteal, 0.1f, 0.0f, 25.0f, 2.5f},
      {HeroStat::Lifesteal, 0.0f, -0.1f, 25.0f, -2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(game::HeroStatName(c.stat)) + " temp " + std::to_string(c.temp) + " perm " +
                 std::to_string(c.perm) + " base " + std::to_string(c.base));
    // Both kinds are emptied because the controller keeps them from case to case and several cases
    // use the same stat.
    Stats().ResetTempBuffs();
    Stats().PermBuffs.Clear();
    Stats().AddTempBuff(c.stat, c.temp);
    Stats().AddPermBuff(c.stat, c.perm);
    EXPECT_FLOAT_EQ(Stats().GetBuffedBaseValue(c.stat, c.base), c.expected);
  }
}

TEST_F(HeroStatsTest, TemporaryBuffsResetSilentlyAndLeaveTheTechInPlace) {
  std::vector<HeroStat> raised;
  // The listener captures a local by reference, so no buff may be added once this test has
  // returned.
  Stats().onStatUpgrade.Add([&](HeroStat stat) { raised.push_back(stat); });
  Stats().AddTempBuff(HeroStat::Coin, 0.2f);
  Stats().AddTempBuff(HeroStat::Coin, 0.3f);
  Stats().AddPermBuff(HeroStat::Coin, 0.1f);
  EXPECT_EQ(raised, (std::vector<HeroStat>{HeroStat::Coin, HeroStat::Coin, HeroStat::Coin}));
  EXPECT_FLOAT_EQ(Stats().GetBuff(HeroStat::Coin), 0.6f);

  Stats().ResetTempBuffs();
  EXPECT_EQ(raised.size(), 3u) << "a reset raises nothing";
  EXPECT_FLOAT_EQ(Stats().GetTempBuff(HeroStat::Coin), 0.0f);
  EXPECT_FLOAT_EQ(Stats().GetPermBuff(HeroStat::Coin), 0.1f);
  EXPECT_FLOAT_EQ(Stats().GetBuff(HeroStat::Luck), 0.0f) << "a stat never boosted reads 0";
}

TEST_F(HeroStatsTest, DescriptionsShowAWholePercentRoundedHalfToEven) {
  EXPECT_EQ(HeroStatController::GetDescription(HeroStat::Luck, 0.05f), "Perfect traces 5% easier");
  // The halves 12.5 and 13.5 go to their even neighbours, 12 and 14; rounding half up would give
  // 13 for the first.
  EXPECT_EQ(HeroStatController::GetDescription(HeroStat::HP, 0.125f), "+12% health");
  EXPECT_EQ(HeroStatController::GetDescription(HeroStat::HP, 0.135f), "+14% health");
  EXPECT_EQ(HeroStatController::GetDescription(static_cast<HeroStat>(17), 0.1f), "StatDesc.")
      << "a stat without a text gives its key";
}

TEST_F(HeroStatsTest, BoughtTechAppliesOnceAndAgainAfterARestart) {
  // Copies: the records go with the loader at the restart.
  ASSERT_GE(game::DataLoader::Instance().TechDataList.size(), 2u);
  const game::TechData first = *game::DataLoader::Instance().GetTechData(0);
  const game::TechData second = *game::DataLoader::Instance().GetTechData(1);
  const game::TechData* hp = &first;
  const game::TechData* other = &second;
  // Were both entries for the same stat, buying the first would also raise the second's stat and
  // the final zero check could not hold.
  ASSERT_NE(hp->Stat, other->Stat);

  HeroTechController::Instance().Unlock(hp->Id);
  HeroTechController::Instance().Unlock(hp->Id);
  HeroTechController::Instance().Unlock("no_such_tech");
  EXPECT_TRUE(HeroTechController::Instance().IsTechActive(hp->Id));
  EXPECT_FALSE(HeroTechController::Instance().IsTechActive(other->Id));
  EXPECT_FLOAT_EQ(Stats().GetPermBuff(hp->Stat), hp->Value) << "bought twice, applied once";
  EXPECT_TRUE(Db().IsPersisted("tech_" + hp->Id));
  EXPECT_FALSE(Db().HasKey("tech_no_such_tech"));

  // The purchase has to be written out before the restart, since the check afterwards relies on
  // the saved entry.
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  // This read must come before any use of HeroTechController after the restart; otherwise it would
  // not show that reading a stat is enough to bring the tech back.
  EXPECT_FLOAT_EQ(Stats().GetPermBuff(hp->Stat), hp->Value) << "the first read applies the bought tech";
  EXPECT_FLOAT_EQ(Stats().GetPermBuff(other->Stat), 0.0f);
  EXPECT_FLOAT_EQ(Stats().GetTempBuff(hp->Stat), 0.0f);
}

}  // namespace

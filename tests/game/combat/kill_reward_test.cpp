// Coins per kill at a raised rate: the fraction of a coin is carried from kill to kill, so a coin
// boost pays its percentage over a wave even where a kill pays only a few coins.
#include "game/combat/kill_reward.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"

namespace {

using game::HeroStat;
using game::KillReward;

TEST(KillReward, CarriesTheFractionOfARaisedRateToTheNextKill) {
  struct Case {
    const char* what;
    int32_t perKill;
    float buff;
    int kills;
    std::vector<int64_t> firstPays;
    int64_t total;
  };
  const Case cases[] = {
      {"+25 % of 3", 3, 0.25f, 4, {3, 4, 4, 4}, 15},
      {"+10 % of 2: one coin more every fifth kill", 2, 0.1f, 10, {2, 2, 2, 2, 3}, 22},
      {"+50 % of 3", 3, 0.5f, 2, {4, 5}, 9},
      {"no boost", 5, 0.0f, 3, {5, 5, 5}, 15},
      {"a negative buff pays the rate", 4, -0.5f, 2, {4, 4}, 8},
      {"summed float buffs lose no coin", 10, 0.1f + 0.2f, 1, {13}, 13},
      {"a wave that pays nothing", 0, 0.5f, 3, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KillReward reward;
    int64_t total = 0;
    std::vector<int64_t> pays;
    for (int k = 0; k < c.kills; ++k) {
      pays.push_back(reward.Pay(c.perKill, c.buff));
      total += pays.back();
    }
    pays.resize(c.firstPays.size());
    EXPECT_EQ(pays, c.firstPays);
    EXPECT_EQ(total, c.total);
    EXPECT_GE(reward.Carry(), 0.0);
    EXPECT_LT(reward.Carry(), 1.0);
  }
}

class KillRewardShipped : public testing_support::SaveTest {};

// Every coin boost a player can have (the skill choice's cards, the tech tree's entries) raises
// the coins of each wave of the shipped levels by its percentage, to within one coin, from the
// first level it can be had in.
TEST_F(KillRewardShipped, EveryCoinBoostPaysItsShareOfEveryWave) {
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);  // the shipped tables and tuning
  const game::GameConfig* config = game::GameConfig::Instance();
  ASSERT_NE(config, nullptr);
  const game::DataLoader& data = game::DataLoader::Instance();

  struct Boost {
    std::string name;
    float value;
    int32_t fromLevel;
    size_t fromWave;  // a card is taken before the second wave at the earliest
  };
  std::vector<Boost> boosts;
  for (const game::SkillChoiceDrop& drop : config->SkillChoiceDrops)
    if (drop.HeroStat == HeroStat::Coin) boosts.push_back({"card " + drop.Id, drop.BoostValue, 0, 1});
  for (const game::TechData* tech : data.TechDataList)
    if (tech->Stat == HeroStat::Coin) boosts.push_back({"tech " + tech->Id, tech->Value, config->UnlockTechTreeAt, 0});
  ASSERT_FALSE(boosts.empty());

  for (const Boost& boost : boosts) {
    SCOPED_TRACE(boost.name);
    for (int32_t level = boost.fromLevel; level < boost.fromLevel + 10; ++level) {
      const game::LevelData* record = data.GetLevelData(level);
      ASSERT_NE(record, nullptr);
      for (size_t w = boost.fromWave; w < record->WaveData.size(); ++w) {
        const game::WaveData& wave = record->WaveData[w];
        int kills = 0;
        for (int32_t count : wave.EnemyCount) kills += std::max(0, count);
        KillReward plain, boosted;
        int64_t plainCoins = 0, boostedCoins = 0;
        for (int k = 0; k < kills; ++k) {
          plainCoins += plain.Pay(wave.ScDropAmountPerKill, 0.0f);
          boostedCoins += boosted.Pay(wave.ScDropAmountPerKill, boost.value);
        }
        const double share = static_cast<double>(plainCoins) * boost.value;
        EXPECT_NEAR(static_cast<double>(boostedCoins - plainCoins), share, 1.0)
            << "level " << level + 1 << ", wave " << w + 1 << ": " << kills << " kills of "
            << wave.ScDropAmountPerKill;
      }
    }
  }
}

}  // namespace

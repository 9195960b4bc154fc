// The autoplay bot from a fresh install: through consent, the intro and the menu into the first
// level, which it must win with either profile and lose when it never draws.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/autoplay/autoplay_bot.h"
#include "content/scenes/scene_kit.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/menus/tech_tree_component.h"
#include "game/menus/tech_tree_panel.h"

namespace {

using game::AutoplayBot;
using game::AutoplayOptions;
using game::BotProfile;

class Autoplay : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
    testing_support::UseLocalServices();
  }

  // Plays from the boot scene until the bot has finished its levels (or `limit` game seconds).
  static void Run(AutoplayBot& bot, double limit = 900.0) {
    eng::Runtime::Get().LoadSceneNow(0);
    const double end = eng::Time::unscaledTime + limit;
    while (!bot.Finished() && eng::Time::unscaledTime < end) {
      bot.Tick();
      Step();
    }
  }
};

TEST_F(Autoplay, BothProfilesWinTheFirstLevel) {
  for (const BotProfile& profile : {BotProfile::Novice(), BotProfile::Skilled()}) {
    SCOPED_TRACE(profile.name);
    for (uint64_t seed : {1u, 2u}) {
      SCOPED_TRACE(seed);
      eng::Runtime::Get().Reset();
      testing_support::RestartGameState();
      testing_support::EraseSaveFiles();
      AutoplayBot bot({.profile = profile, .seed = seed, .levelsToPlay = 1});
      Run(bot);
      ASSERT_EQ(bot.Results().size(), 1u);
      const game::BotLevelResult& r = bot.Results().front();
      EXPECT_EQ(r.level, 0);
      EXPECT_TRUE(r.won);
      EXPECT_GT(r.strokes, 0);
      EXPECT_GT(r.coinsEarned, 0);
      EXPECT_EQ(r.walletAfter, game::PlayerData::scWallet());
      EXPECT_EQ(r.currentLevelAfter, 1) << "the next level is unlocked";
    }
  }
}

TEST_F(Autoplay, ABotThatNeverDrawsLosesTheFirstLevel) {
  AutoplayOptions options{.profile = BotProfile::Skilled(), .seed = 5, .draws = false, .levelsToPlay = 1};
  AutoplayBot bot(options);
  Run(bot);
  ASSERT_EQ(bot.Results().size(), 1u);
  EXPECT_FALSE(bot.Results().front().won);
  EXPECT_EQ(bot.Results().front().strokes, 0);
  EXPECT_EQ(game::SceneCache::Instance().GetCurrentLevelIndex(), 0);
}

TEST_F(Autoplay, TheBotSpendsItsCoinsInTheMenuBeforePlaying) {
  // A player who has reached the tech tree with coins to spend.
  game::Database::Instance().SetData(game::SceneCache::CURRENT_LEVEL_INDEX_KEY, int32_t{7}, false);
  game::PlayerData::EarnSC(3000);
  AutoplayBot bot({.profile = BotProfile::Skilled(), .seed = 3, .levelsToPlay = 1});
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  const double end = eng::Time::unscaledTime + 600.0;
  while (!bot.Finished() && eng::Time::unscaledTime < end) {
    bot.Tick();
    Step();
  }
  ASSERT_EQ(bot.Results().size(), 1u);
  EXPECT_EQ(bot.Results().front().level, 7);
  EXPECT_GT(bot.Results().front().coinsSpent, 0) << "the cheapest tech entries are bought first";
  EXPECT_LT(game::PlayerData::scWallet(), 3000 + bot.Results().front().coinsEarned);
}

TEST_F(Autoplay, WithCoinsForTheWholeTechTreeTheBotScrollsToEveryEntry) {
  // Nodes bought in view open the rows below them, out of the view: the bot has to scroll.
  game::Database::Instance().SetData(game::SceneCache::CURRENT_LEVEL_INDEX_KEY, int32_t{7}, false);
  game::PlayerData::EarnSC(100000);
  AutoplayBot bot({.profile = BotProfile::Skilled(), .seed = 4});
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  auto* tree = game::TechTreePanel::Instance();
  ASSERT_NE(tree, nullptr);
  auto bought = [&] {
    size_t n = 0;
    for (const auto& node : tree->Components) n += node && node->IsActive();
    return n;
  };
  // Until the bot has closed the tree again (or gave up on it for good).
  const double end = eng::Time::unscaledTime + 300.0;
  bool opened = false;
  while (eng::Time::unscaledTime < end && !(opened && !tree->IsOpen())) {
    opened = opened || tree->IsOpen();
    bot.Tick();
    Step();
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(bought(), tree->Components.size()) << "every tech entry is bought, also those scrolled to";
}

TEST_F(Autoplay, TheSameSeedPlaysTheSameLevel) {
  auto play = [](uint64_t seed) {
    eng::Runtime::Get().Reset();
    testing_support::RestartGameState();
    testing_support::EraseSaveFiles();
    eng::Random::InitState(seed);  // the game's own dice: spawns, cards
    AutoplayBot bot({.profile = BotProfile::Novice(), .seed = seed, .levelsToPlay = 1});
    Run(bot);
    EXPECT_EQ(bot.Results().size(), 1u);
    return bot.Results().empty() ? game::BotLevelResult{} : bot.Results().front();
  };
  const game::BotLevelResult a = play(9), b = play(9);
  EXPECT_EQ(a.seconds, b.seconds);
  EXPECT_EQ(a.strokes, b.strokes);
  EXPECT_EQ(a.walletAfter, b.walletAfter);
}

}  // namespace

// A combat level played in the real scene to its end: the victory screen pays its coins once and
// leads on to the next level; the defeat screen pays its consolation and replays the same level.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/unit_controller.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/menus/defeat_screen_panel.h"
#include "game/menus/level_overlays.h"
#include "game/menus/victory_screen_panel.h"

namespace {

using game::PlayerData;
using game::SceneCache;

// Far past the shipped levels, where no tutorial dialog plays.
constexpr int32_t kTestLevel = 900;

class LevelEnd : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
  }

  // A level of one wave of one melee unit, paying `win` coins or `lose` coins.
  void Play(int32_t win, int32_t lose) {
    game::WaveData wave;
    wave.PowerScale = 1.0f;
    wave.EnemyPrefabs = {"melee"};
    wave.EnemyCount = {1};
    wave.GlyphIds = {"caret"};
    wave.SpawnDelay = 0.3f;
    wave.ScDropAmountPerKill = 1;
    game::LevelData level;
    level.Index = kTestLevel;
    level.ScWin = win;
    level.ScLose = lose;
    level.WaveData = {wave};
    game::DataLoader::Instance().LevelData.GetOrAdd(kTestLevel) = level;
    SceneCache::Instance().SetPlayLevelIndex(kTestLevel);
    SceneCache::Instance().SetCurrentLevelIndex(kTestLevel);
    eng::Runtime::Get().LoadSceneNow(content::kLevelIndex);
  }

  static bool StepUntil(const std::function<bool()>& done, double seconds = 30.0) {
    const double end = eng::Time::time + seconds;
    while (!done() && eng::Time::time < end) Step();
    return done();
  }
  static bool KillTheUnit() {
    game::UnitController* unit = nullptr;
    if (!StepUntil([&] {
          for (const auto& ref : game::LevelController::Instance()->EnemyControllers())
            if (game::UnitController* u = ref.Get(); u && u->HPController && !u->HPController->IsDead()) unit = u;
          return unit != nullptr;
        }))
      return false;
    unit->HPController->Hit(1000000, nullptr);
    return true;
  }
};

// A clip of the sound id is playing ("trumpet" plays as "trumpet_1", "trumpet_2", ...).
bool Sounding(const std::string& id) {
  for (eng::AudioSource* source : eng::FindObjectsOfType<eng::AudioSource>(true))
    if (source->isPlaying() && source->clip && source->clip->name.starts_with(id + "_")) return true;
  return false;
}

TEST_F(LevelEnd, AWonLevelEndsOnTheVictoryScreenThatPaysOnceAndLeadsOn) {
  SceneCache::Instance().LowestTechCost = std::numeric_limits<int64_t>::max();  // no tech to buy
  Play(30, 10);
  ASSERT_TRUE(KillTheUnit());
  ASSERT_TRUE(StepUntil([] { return game::LevelCompleteOverlay::Instance()->IsDisplayed(); }));
  EXPECT_TRUE(Sounding(game::LevelCompleteOverlay::kFanfare)) << "a won level is heard";
  game::VictoryScreenPanel* victory = game::VictoryScreenPanel::Instance();
  ASSERT_TRUE(StepUntil([&] { return victory->IsOpen(); }));
  EXPECT_EQ(SceneCache::Instance().GetCurrentLevelIndex(), kTestLevel + 1);
  ASSERT_TRUE(StepUntil([&] { return !game::LevelCompleteOverlay::Instance()->IsDisplayed(); }));
  StepSeconds(0.8);  // the coins have dropped in

  const int64_t before = PlayerData::scWallet();
  ASSERT_EQ(victory->genericRewardComponents.Count(), 1u);
  ASSERT_TRUE(victory->NextLevelButton->gameObject()->activeInHierarchy()) << "nothing waits in the menu";
  victory->NextLevelButton->Press();
  victory->NextLevelButton->Press();
  EXPECT_EQ(PlayerData::scWallet(), before + 30);
  ASSERT_TRUE(StepUntil([] { return SceneCache::Instance().PlayLevelIndex == kTestLevel + 1; }));
  StepSeconds(0.5);
  EXPECT_EQ(PlayerData::scWallet(), before + 30);
  ASSERT_NE(game::LevelController::Instance(), nullptr) << "the combat scene again, for the next level";
}

TEST_F(LevelEnd, ALostLevelEndsOnTheDefeatScreenThatPaysItsConsolationAndReplays) {
  Play(30, 10);
  Step(2);  // the level listens for the hero's death from its first frame
  game::HeroController::Instance()->HPController->Hit(1000000, nullptr);
  game::DefeatScreenPanel* defeat = game::DefeatScreenPanel::Instance();
  ASSERT_TRUE(StepUntil([&] { return defeat->IsOpen(); }));
  EXPECT_FALSE(game::VictoryScreenPanel::Instance()->IsDisplayed());
  StepSeconds(0.8);
  const int64_t before = PlayerData::scWallet();
  defeat->RetryButton->Press();
  EXPECT_EQ(PlayerData::scWallet(), before + 10);
  StepSeconds(3.0);
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, kTestLevel);
  EXPECT_EQ(SceneCache::Instance().GetCurrentLevelIndex(), kTestLevel);
}

}  // namespace

// Whole combat levels played headless in the real "Game_Scene": the level controller's events
// in order through wave transitions, defeat, the mends for unplayable data, and a spawn that
// is waiting when the player leaves.
#include "scenarios/level_fixture.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hero_stat_controller.h"
#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/menus/victory_screen_panel.h"
#include "game/menus/wave_hud.h"
#include "engine/ui/text.h"

namespace {

using level_fixture::HoldingPanel;
using level_fixture::kTestLevel;
using level_fixture::LevelPlay;
using level_fixture::Wave;
using game::LevelController;
using game::SceneCache;
using game::UnitController;

TEST_F(LevelPlay, WavesRunThroughTheirSixEventsInOrder) {
  PlayCustom({Wave({"melee"}, {2}), Wave({"melee", "range"}, {1, 1})});
  ASSERT_TRUE(KillNextUnit());
  ASSERT_TRUE(KillNextUnit());
  const double cleared = eng::Time::time;
  const std::vector<std::string> firstWave = {"set 0", "start 0", "count 2", "count 1", "count 0", "complete 0", "set 1"};
  EXPECT_EQ(events, firstWave);

  // The next wave pauses, scrolls the backdrop in, then counts and spawns.
  ASSERT_TRUE(StepUntil([&] { return events.size() > firstWave.size(); }));
  EXPECT_GE(eng::Time::time - cleared, LevelController::kWavePause + LevelController::kTransitionTime - 0.05);
  ASSERT_TRUE(KillNextUnit());
  ASSERT_TRUE(KillNextUnit());
  const std::vector<std::string> all = {"set 0",   "start 0", "count 2", "count 1",    "count 0", "complete 0",
                                        "set 1",   "start 1", "count 2", "count 1",    "count 0", "complete 1",
                                        "set 2",   "won"};
  EXPECT_EQ(events, all);
  EXPECT_TRUE(controller->IsLevelComplete());
  EXPECT_EQ(&controller->CurrentWaveData(), &controller->LevelData.WaveData[0]) << "after the last wave, the first";
}

TEST_F(LevelPlay, ThePlayerLosesLevelZeroByNeverDrawing) {
  Play(0);
  // The first level's tutorial dialog is tapped away; nothing is ever drawn.
  ASSERT_TRUE(StepUntil(
      [&] {
        DismissDialogs();
        return !events.empty() && events.back() == "lost";
      },
      600.0));
  StepSeconds(5.0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "lost"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "won"), 0);
  ASSERT_NE(game::HeroController::Instance(), nullptr);
  EXPECT_TRUE(game::HeroController::Instance()->HPController->IsDead());
}

TEST_F(LevelPlay, WavesThatCannotBeFoughtStillEnd) {
  eng::LogCapture log;
  PlayCustom({
      Wave({"melee"}, {0}),                      // nobody to fight
      Wave({"no_such_unit", "melee"}, {1, 1}),   // one unit cannot be made
      Wave({"melee"}, {1}, {"no_such_glyph"}),   // its only unit has no glyph to carry
  });
  // The empty wave clears at once; in the next the unknown unit counts down on its own.
  ASSERT_TRUE(KillNextUnit());
  ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() == "won"; }));
  const std::vector<std::string> expected = {
      "set 0", "start 0", "count 0", "complete 0", "set 1",                                    //
      "start 1", "count 2", "count 1", "count 0", "complete 1", "set 2",                       //
      "start 2", "count 1", "count 0", "complete 2", "set 3", "won"};
  EXPECT_EQ(events, expected);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "has no enemies"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no_such_unit"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no_such_glyph"));
  EXPECT_EQ(UnitsInScene(), 0) << "the unit without a glyph is not left standing";
}

TEST_F(LevelPlay, ASpawnWaitingWhenThePlayerLeavesNeverLands) {
  PlayCustom({Wave({"melee"}, {3}, {"caret"}, 1.0f)});
  ASSERT_TRUE(StepUntil([&] { return UnitsInScene() == 1; }));
  // A panel opens during the spawn delay: the next spawn waits for it to close.
  eng::GameObject* holder = eng::NewGameObject("Panel");
  holder->AddComponent<HoldingPanel>()->Display();
  StepSeconds(2.0);
  ASSERT_EQ(UnitsInScene(), 1);

  // Leaving destroys the panel too, so a spawn that kept waiting would now go ahead.
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  ASSERT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
  StepSeconds(3.0);
  EXPECT_EQ(UnitsInScene(), 0);
}

TEST_F(LevelPlay, BoostsOfALevelLeftMidWayAreGoneInTheNextScene) {
  // The ways out that are neither victory nor defeat: the HUD's menu button and a restart.
  for (const char* next : {"Game_Menu", "Game_Scene"}) {
    SCOPED_TRACE(next);
    TearDown();
    SetUp();
    PlayCustom({Wave({"melee"}, {1}), Wave({"melee"}, {1})});
    ASSERT_TRUE(KillNextUnit());
    // Before the second wave a card is taken.
    auto boosted = [] {
      float sum = 0.0f;
      for (game::HeroStat stat : game::kAllHeroStats) sum += game::HeroStatController::Instance().GetTempBuff(stat);
      return sum;
    };
    ASSERT_TRUE(StepUntil([&] { return boosted() > 0.0f; }));
    const eng::Ref<LevelController> left(controller);
    game::LoadingScreen::LoadSceneWithFade(next);
    ASSERT_TRUE(StepUntil([&] { return !left; }));
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name, next);
    EXPECT_EQ(boosted(), 0.0f) << "a boost would carry into the next level played";
  }
}

TEST_F(LevelPlay, TheWaveHUDFollowsTheLevel) {
  PlayCustom({Wave({"melee"}, {2}), Wave({"melee"}, {1})});
  const game::WaveHUD* hud = eng::FindObjectOfType<game::WaveHUD>();
  ASSERT_NE(hud, nullptr);
  std::vector<std::string> shown;
  auto show = [&](const std::string& when) { shown.push_back(when + ": " + hud->WaveCounter->text + " | " + hud->EnemyCounter->text); };
  show("before");
  controller->onEnemyCountUpdated.Add([&](int32_t) { show("count"); });
  controller->onWaveComplete.Add([&](int32_t) { show("cleared"); });
  controller->onLevelComplete.Add([&] { show("won"); });
  ASSERT_TRUE(KillNextUnit());
  ASSERT_TRUE(KillNextUnit());
  ASSERT_TRUE(KillNextUnit());
  const std::vector<std::string> expected = {
      "before:  | --",          "count: WAVE 1/2 | 2 left", "count: WAVE 1/2 | 1 left", "count: WAVE 1/2 | 0 left",
      "cleared: WAVE 1/2 | --", "count: WAVE 2/2 | 1 left", "count: WAVE 2/2 | 0 left", "cleared: WAVE 2/2 | --",
      "won:  | --"};
  EXPECT_EQ(shown, expected);
}

TEST_F(LevelPlay, ProgressSurvivesARestartDuringCombatAndAnOlderVictory) {
  SceneCache::Instance().SetCurrentLevelIndex(20);
  Play(20);
  EXPECT_EQ(game::PlayerData::GetLastPlayedScene(), "Game_Menu") << "a restart resumes in the menu";
  game::PlayerData::Save();

  // A new process forgets the level being played: were combat resumed, it would be level 0.
  Restart();
  eng::Runtime::Get().Reset();
  EXPECT_EQ(SceneCache::Instance().GetCurrentLevelIndex(), 20);
  events.clear();
  Play(0);
  ASSERT_TRUE(StepUntil([&] {
    DismissDialogs();
    if (!events.empty() && events.back() == "won") return true;
    for (const auto& ref : controller->EnemyControllers())
      if (UnitController* u = ref.Get(); u && !u->HPController->IsDead()) u->HPController->Hit(1000000, nullptr);
    return false;
  }, 300.0));
  StepSeconds(3.0);
  game::VictoryScreenPanel* victory = game::VictoryScreenPanel::Instance();
  ASSERT_TRUE(victory && victory->IsDisplayed()) << "the victory screen, which stores the level it unlocks";
  EXPECT_EQ(SceneCache::Instance().GetCurrentLevelIndex(), 20);
}

}  // namespace

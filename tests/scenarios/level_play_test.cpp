// Whole combat levels played headless in the real "Game_Scene": the level controller's events
// in order through wave transitions, defeat, the mends for unplayable data, and a spawn that
// is waiting when the player leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/combat/hero_controller.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/skill_choice_component.h"
#include "game/combat/skill_choice_panel.h"
#include "game/combat/unit_controller.h"
#include "game/core/i_game_panel_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/presentation/dialog_panel_controller.h"

namespace {

using game::LevelController;
using game::SceneCache;
using game::UnitController;

// Levels made for these tests sit far past the shipped ones, where no tutorial dialog exists.
constexpr int32_t kTestLevel = 900;

game::WaveData Wave(std::vector<std::string> enemies, std::vector<int32_t> counts,
                    std::vector<std::string> glyphs = {"caret"}, float spawnDelay = 0.3f) {
  game::WaveData wave;
  wave.PowerScale = 1.0f;
  wave.EnemyPrefabs = std::move(enemies);
  wave.EnemyCount = std::move(counts);
  wave.GlyphIds = std::move(glyphs);
  wave.SpawnDelay = spawnDelay;
  wave.ScDropAmountPerKill = 1;
  return wave;
}

// Holds the game as a full-screen panel would.
class HoldingPanel : public eng::Component, public game::IGamePanelController {
 public:
  bool HideBanner() const override { return false; }
  void SetHideBanner(bool) override {}
  void Display() override { SceneCache::Instance().AddActivePanel(this); }
  void Close() override { SceneCache::Instance().RemoveActivePanel(this); }
  bool IsOpen() const override { return true; }
};

class LevelPlay : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
  }

  // Starts the combat scene on `level`, logging the controller's events as they come.
  void Play(int32_t level) {
    SceneCache::Instance().SetPlayLevelIndex(level);
    eng::Runtime::Get().LoadSceneNow(content::kLevelIndex);
    controller = LevelController::Instance();
    ASSERT_NE(controller, nullptr);
    auto note = [this](std::string what) { events.push_back(std::move(what)); };
    controller->onWaveSet.Add([note](int32_t w) { note("set " + std::to_string(w)); });
    controller->onWaveStart.Add([note](int32_t w) { note("start " + std::to_string(w)); });
    controller->onEnemyCountUpdated.Add([note](int32_t n) { note("count " + std::to_string(n)); });
    controller->onWaveComplete.Add([note](int32_t w) { note("complete " + std::to_string(w)); });
    controller->onLevelComplete.Add([note] { note("won"); });
    controller->onLevelFail.Add([note] { note("lost"); });
  }
  void PlayCustom(std::vector<game::WaveData> waves) {
    game::LevelData level;
    level.Index = kTestLevel;
    level.WaveData = std::move(waves);
    game::DataLoader::Instance().LevelData.GetOrAdd(kTestLevel) = level;
    Play(kTestLevel);
  }

  static bool StepUntil(const std::function<bool()>& done, double seconds = 60.0) {
    const double end = eng::Time::time + seconds;
    while (!done() && eng::Time::time < end) {
      TakeABoostWhenOffered();
      Step();
    }
    return done();
  }
  // The skill choice before a wave waits for a card: take the first one once they have landed.
  static void TakeABoostWhenOffered() {
    game::SkillChoicePanel* panel = game::SkillChoicePanel::Instance();
    if (!panel || !panel->IsOpen()) return;
    for (const auto& card : panel->SkillChoiceComponents)
      if (card && card->gameObject()->activeSelf()) {
        card->OnTake();
        return;
      }
  }
  // Waits for a living unit of the wave that is standing on the field, then kills it with a hit.
  bool KillNextUnit() {
    UnitController* unit = nullptr;
    const bool found = StepUntil([&] {
      for (const auto& ref : controller->EnemyControllers())
        if (UnitController* u = ref.Get(); u && u->HPController && !u->HPController->IsDead()) unit = u;
      return unit != nullptr;
    });
    if (!found) return false;
    unit->HPController->Hit(1000000, nullptr);
    Step();
    return true;
  }
  static int UnitsInScene() { return static_cast<int>(eng::FindObjectsOfType<UnitController>(true).size()); }

  LevelController* controller = nullptr;
  std::vector<std::string> events;
};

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
        if (game::DialogPanelController::IsShowing()) {
          eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(540.0f, 400.0f));
          Step();
          eng::Input::QueueTouch(0, eng::TouchPhase::Ended, eng::Vec2(540.0f, 400.0f));
        }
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

}  // namespace

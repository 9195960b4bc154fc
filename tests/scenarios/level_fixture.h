// A combat level played headless in the real "Game_Scene": the level controller's events logged
// in order, levels made for a test, kills by a hit, and strokes drawn through the pointer events
// the way a finger draws them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/open_panel.h"
#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "game/combat/hp_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/skill_choice_component.h"
#include "game/combat/skill_choice_panel.h"
#include "game/combat/unit_controller.h"
#include "game/core/i_game_panel_controller.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/stroke_noise.h"
#include "game/presentation/dialog_panel_controller.h"

namespace level_fixture {

using game::LevelController;
using game::SceneCache;
using game::UnitController;


// Levels made for these tests sit far past the shipped ones, where no tutorial dialog exists.
constexpr int32_t kTestLevel = 900;

inline game::WaveData Wave(std::vector<std::string> enemies, std::vector<int32_t> counts,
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
class HoldingPanel : public eng::Component, public testing_support::OpenPanel {};

class LevelPlay : public testing_support::SaveTest {
 public:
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

  // A tap anywhere, which turns a dialog's page.
  static void TapScreen() {
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(540.0f, 400.0f));
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, eng::Vec2(540.0f, 400.0f));
    Step();
  }
  // Taps through any dialog showing now.
  static void DismissDialogs() {
    for (int i = 0; i < 200 && game::DialogPanelController::IsShowing(); ++i) TapScreen();
  }
  // Draws the glyph with one finger, a touch sample a frame, over the lower middle of the screen.
  void Draw(const game::GlyphConfig& glyph, const game::StrokeProfile& profile) {
    noise.Draw(glyph.Points, profile, eng::Vec2(540.0f, 620.0f), 320.0f, false, stroke);
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, stroke.front());
    Step();
    for (size_t i = 1; i < stroke.size(); ++i) {
      eng::Input::QueueTouch(0, eng::TouchPhase::Moved, stroke[i]);
      Step();
    }
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, stroke.back());
    Step();
  }

  game::StrokeNoise noise{3};
  std::vector<eng::Vec2> stroke;

  LevelController* controller = nullptr;
  std::vector<std::string> events;
};

}  // namespace level_fixture

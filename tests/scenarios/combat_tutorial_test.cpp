// The tutorials of the real scenes: in "Game_Scene" the first level's first spawn brings the
// mentor's dialog, the battle holds still while it shows and strokes drawn over it reach no
// glyph, taps page through it, and it never plays again, not even after a restart; in
// "Game_Menu" a hand points at Play until the player first presses it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/level_controller.h"
#include "game/combat/unit_controller.h"
#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/dialog_data_manager.h"
#include "game/data/glyph_config.h"
#include "game/glyphs/glyph_reader.h"
#include "game/glyphs/stroke_noise.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/finger.h"

namespace {

using game::DialogPanelController;

class CombatTutorial : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
  }
  static void PlayFirstLevel() {
    game::SceneCache::Instance().SetPlayLevelIndex(0);
    eng::Runtime::Get().LoadSceneNow(content::kLevelIndex);
  }
  static bool StepUntil(const std::function<bool()>& done, double seconds = 30.0) {
    const double end = eng::Time::time + seconds;
    while (!done() && eng::Time::time < end) Step();
    return done();
  }
  static void TapScreen() {
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, eng::Vec2(540.0f, 900.0f));
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, eng::Vec2(540.0f, 900.0f));
    Step();
  }
  // The glyph of the first shield that can be struck, traced by a careful finger.
  static void TraceShieldGlyph() {
    const auto shields = eng::Live<game::GlyphShieldController>();
    ASSERT_FALSE(shields.empty());
    std::vector<eng::Vec2> samples;
    game::StrokeNoise(7).Draw(shields.front()->glyphConfig->Points, game::StrokeProfile::Exact(), eng::Vec2(540, 900),
                              400, false, samples);
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, samples.front());
    Step();
    for (size_t i = 1; i < samples.size(); ++i) {
      eng::Input::QueueTouch(0, eng::TouchPhase::Moved, samples[i]);
      Step();
    }
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, samples.back());
    Step();
  }
  static game::UnitController* FirstUnit() {
    for (const auto& ref : game::LevelController::Instance()->EnemyControllers())
      if (game::UnitController* unit = ref.Get()) return unit;
    return nullptr;
  }
};

TEST_F(CombatTutorial, TheFirstSpawnBringsTheDialogWhichHoldsTheBattleAndPlaysOnceForGood) {
  PlayFirstLevel();
  ASSERT_TRUE(StepUntil([] { return DialogPanelController::IsShowing(); })) << "the mentor speaks at the first spawn";
  DialogPanelController* dialog = DialogPanelController::Instance();
  EXPECT_EQ(dialog->CurrentDialog->Id, "Dialog_draw_0");
  game::UnitController* unit = FirstUnit();
  ASSERT_NE(unit, nullptr);
  StepUntil([] { return false; }, 1.5);  // its entrance is not held
  ASSERT_TRUE(DialogPanelController::IsShowing());
  const eng::Vec3 at = unit->transform()->position();
  const size_t spawned = game::LevelController::Instance()->EnemyControllers().size();
  StepUntil([] { return false; }, 3.0);
  EXPECT_EQ(unit->transform()->position(), at) << "the unit waits while the dialog shows";
  EXPECT_EQ(game::LevelController::Instance()->EnemyControllers().size(), spawned) << "and so does the next spawn";

  // A stroke over the dialog reaches the dialog, not the glyph reader.
  game::GlyphReader* reader = game::GlyphReader::Instance();
  ASSERT_NE(reader, nullptr);
  int strokes = 0;
  reader->OnGlyphTriggered.Add([&strokes](const std::string&, float) { ++strokes; });
  reader->OnGlyphFailed.Add([&strokes] { ++strokes; });
  TraceShieldGlyph();
  EXPECT_EQ(strokes, 0) << "the reader saw no stroke";

  // Taps complete and turn the pages until the dialog closes.
  ASSERT_TRUE(StepUntil([&] {
    if (!dialog->IsActive()) return true;
    if (!dialog->isAnimating) TapScreen();
    return false;
  }));
  StepUntil([] { return false; }, 2.0);
  EXPECT_NE(unit->transform()->position(), at) << "the battle goes on";
  TraceShieldGlyph();
  EXPECT_EQ(strokes, 1) << "strokes reach the reader again";
  EXPECT_TRUE(DialogPanelController::IsCompleted("Dialog_draw_0"));

  // The next start plays the same level without the dialog.
  game::PlayerData::Save();
  Restart();
  eng::Runtime::Get().Reset();
  PlayFirstLevel();
  ASSERT_TRUE(StepUntil([] { return FirstUnit() != nullptr; }));
  StepUntil([] { return DialogPanelController::IsShowing(); }, 3.0);
  EXPECT_FALSE(DialogPanelController::IsShowing());
}

}  // namespace

namespace {

class MenuPlayHand : public testing_support::SaveTest {};

TEST_F(MenuPlayHand, PointsAtPlayUntilItIsFirstPressedThenNeverAgain) {
  auto hand = [] { return eng::FindGameObject("TutorialHand"); };
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  Step(2);
  ASSERT_NE(hand(), nullptr);
  EXPECT_TRUE(hand()->activeInHierarchy());
  EXPECT_TRUE(game::Finger::IsFingerActive("menu_play"));

  // The scene opens under the loading overlay, which takes taps until it has faded.
  for (int i = 0; i < 120 && game::LoadingScreen::Instance()->Container->activeInHierarchy(); ++i) Step();
  eng::GameObject* play = eng::FindGameObject("PlayButton");
  ASSERT_NE(play, nullptr);
  const eng::Vec2 p = eng::RectOf(play)->screenRect().center();
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
  Step();
  eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
  Step();
  EXPECT_TRUE(game::Finger::IsCompleted("menu_play"));

  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start ? "after a restart" : "back in the menu");
    if (start) {
      game::PlayerData::Save();
      Restart();
      eng::Runtime::Get().Reset();
    }
    eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
    Step(2);
    EXPECT_EQ(hand(), nullptr);
  }
}

}  // namespace

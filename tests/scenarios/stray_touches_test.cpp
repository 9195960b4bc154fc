// Touches meant for the battle do not press the buttons under them, in the real combat scene and
// through real pointer events: a glyph traced over a button is no click, the level-end screens
// ignore the first moment of touches, the HUD's menu button asks before it throws a level away,
// and the HUD buttons look disabled while they cannot be pressed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/core/live.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_controller.h"
#include "game/glyphs/glyph_reader.h"
#include "game/core/loading_screen.h"
#include "game/menus/defeat_screen_panel.h"
#include "game/menus/level_end_flow.h"
#include "game/presentation/hud_button_look.h"
#include "game/presentation/utils.h"
#include "game/presentation/yes_no_panel.h"

namespace {

using eng::TouchPhase;
using eng::Vec2;
using game::SceneCache;
using level_fixture::LevelPlay;
using level_fixture::Wave;

class StrayTouches : public LevelPlay {
 protected:
  static eng::Button* Named(const char* name) {
    eng::GameObject* go = eng::FindGameObject(name);
    return go ? go->GetComponent<eng::Button>() : nullptr;
  }
  static Vec2 CentreOf(const eng::Component* c) { return eng::RectOf(c)->screenRect().center(); }
  static void Tap(Vec2 p) {
    eng::Input::QueueTouch(0, TouchPhase::Began, p);
    Step();
    eng::Input::QueueTouch(0, TouchPhase::Ended, p);
    Step();
  }
  // One finger through the points, a sample a frame.
  static void Stroke(const std::vector<Vec2>& points) {
    eng::Input::QueueTouch(0, TouchPhase::Began, points.front());
    Step();
    for (size_t i = 1; i + 1 < points.size(); ++i) {
      eng::Input::QueueTouch(0, TouchPhase::Moved, points[i]);
      Step();
    }
    eng::Input::QueueTouch(0, TouchPhase::Ended, points.back());
    Step();
  }
  // The corners of a glyph, with the stroke between them sampled every 20 pixels.
  static std::vector<Vec2> Path(std::initializer_list<Vec2> corners) {
    std::vector<Vec2> out;
    const Vec2* prev = nullptr;
    for (const Vec2& c : corners) {
      if (prev) {
        const int n = std::max(1, static_cast<int>(glm::length(c - *prev) / 20.0f));
        for (int i = 1; i <= n; ++i) out.push_back(*prev + (c - *prev) * (static_cast<float>(i) / static_cast<float>(n)));
      } else {
        out.push_back(c);
      }
      prev = &c;
    }
    return out;
  }
  static bool Leaving() {
    game::LoadingScreen* screen = game::LoadingScreen::Instance();
    return screen && screen->execute && screen->fadeIn;
  }
  static bool Asking() {
    game::YesNoPanel* ask = game::YesNoPanel::Instance();
    return ask && ask->IsShowing();
  }
  // Steps until input is on and no dialog shows (the level's opening scroll-in is over).
  static bool WaitForInput() {
    return StepUntil([] {
      DismissDialogs();
      eng::EventSystem* events = game::Utils::CurrentEventSystem();
      return events && events->enabled();
    });
  }
};

TEST_F(StrayTouches, AGlyphTracedOverTheDefeatScreenPressesNothingAndItsFirstMomentIgnoresTaps) {
  PlayCustom({Wave({"melee"}, {1})});
  Step(2);
  game::HeroController::Instance()->HPController->Hit(1000000, nullptr);
  game::DefeatScreenPanel* defeat = game::DefeatScreenPanel::Instance();
  ASSERT_TRUE(StepUntil([&] { return defeat->IsOpen(); }));
  Step(2);  // the button column has closed up
  const Vec2 retry = CentreOf(defeat->RetryButton.Get());
  const Vec2 leave = CentreOf(defeat->LeaveButton.Get());
  for (Vec2 on : {retry, leave}) {  // a finger there reaches the button
    std::vector<eng::RaycastResult> hits;
    game::Utils::CurrentEventSystem()->RaycastAll(on, hits);
    ASSERT_FALSE(hits.empty());
    ASSERT_TRUE(hits.front().gameObject->transform()->IsChildOf(eng::RectOf(defeat->RetryButton.Get())->parent()));
  }

  // The screen has just appeared: a tap meant for the battle presses nothing.
  Tap(retry);
  Tap(leave);
  StepSeconds(0.6);
  EXPECT_FALSE(Leaving());
  EXPECT_TRUE(defeat->IsOpen());

  // A caret started and ended on each button (the finger went 250 pixels up and back down).
  for (Vec2 on : {retry, leave}) {
    Stroke(Path({on - Vec2(150.0f, 0.0f), on + Vec2(0.0f, 250.0f), on + Vec2(150.0f, 0.0f)}));
    StepSeconds(0.2);
    EXPECT_FALSE(Leaving());
    EXPECT_TRUE(defeat->IsOpen());
  }
  // A plain tap, once the screen has settled, retries.
  Tap(retry);
  EXPECT_TRUE(StepUntil([] { return Leaving(); }, 2.0));
}

TEST_F(StrayTouches, TheMenuButtonAsksFirstAndHoldsTheLevelWhileItAsks) {
  PlayCustom({Wave({"melee"}, {1}, {"caret"}, 0.0f)});
  ASSERT_TRUE(WaitForInput());
  eng::Button* menu = Named("MenuButton");
  ASSERT_NE(menu, nullptr);
  const Vec2 on = CentreOf(menu);

  // A rectangle started on the button, down its left side first and back to the start: no click.
  Stroke(Path({on, on + Vec2(0.0f, -300.0f), on + Vec2(300.0f, -300.0f), on + Vec2(300.0f, 0.0f), on}));
  StepSeconds(0.2);
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(Leaving());

  // A tap asks, and the level holds still while the question shows.
  ASSERT_TRUE(StepUntil([this] { return !controller->EnemyControllers().empty(); }));
  game::UnitController* unit = controller->EnemyControllers().front().Get();
  ASSERT_NE(unit, nullptr);
  StepSeconds(1.5);  // its entrance is over: from now on it walks only when the level runs
  Tap(on);
  ASSERT_TRUE(Asking());
  EXPECT_EQ(game::YesNoPanel::Instance()->Description->text, "Leave the level? Its progress is lost.");
  EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen());
  StepSeconds(0.5);  // a step begun before the question ends
  const eng::Vec3 held = unit->transform()->position();
  StepSeconds(1.0);
  EXPECT_EQ(unit->transform()->position(), held);
  EXPECT_FALSE(Leaving());

  // "No": back to the battle, which moves on.
  Tap(CentreOf(game::YesNoPanel::Instance()->NoButton.Get()));
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
  EXPECT_TRUE(StepUntil([&] { return unit->transform()->position() != held; }, 5.0));
  EXPECT_FALSE(Leaving());

  // In German, and "yes" leaves for the menu.
  ASSERT_TRUE(game::DataLoader::Instance().ReloadLocalizationData("DE"));
  Tap(on);
  ASSERT_TRUE(Asking());
  EXPECT_EQ(game::YesNoPanel::Instance()->Description->text, "Level verlassen? Der Fortschritt darin geht verloren.");
  Tap(CentreOf(game::YesNoPanel::Instance()->YesButton.Get()));
  EXPECT_TRUE(Leaving());
  ASSERT_TRUE(StepUntil([] { return game::LevelEndFlow::ActiveSceneName() == "Game_Menu"; }, 10.0));
  EXPECT_TRUE(game::DataLoader::Instance().ReloadLocalizationData("EN"));
}

// A glyph begun on the Menu button is a stroke like any other: it strikes, and asks nothing.
TEST_F(StrayTouches, AGlyphBegunOnTheMenuButtonStillStrikes) {
  PlayCustom({Wave({"melee"}, {2}, {"v"}, 0.0f)});
  ASSERT_TRUE(StepUntil([] { return !eng::Live<game::GlyphShieldController>().empty(); }));
  ASSERT_TRUE(WaitForInput());
  int struck = 0;
  game::GlyphReader::Instance()->OnGlyphTriggered.Add([&](const std::string& id, float) { struck += id == "v"; });
  const Vec2 on = CentreOf(Named("MenuButton"));
  Stroke(Path({on, on + Vec2(150.0f, -260.0f), on + Vec2(300.0f, 0.0f)}));
  StepSeconds(0.2);
  EXPECT_EQ(struck, 1);
  EXPECT_FALSE(Asking());
  EXPECT_FALSE(Leaving());
}

TEST_F(StrayTouches, HudButtonsLookDisabledWhileTheirTapsCannotArrive) {
  PlayCustom({Wave({"melee"}, {1}), Wave({"melee"}, {1})});
  eng::Button* gear = Named("SettingsButton");
  eng::Button* menu = Named("MenuButton");
  ASSERT_NE(gear, nullptr);
  ASSERT_NE(menu, nullptr);
  auto look = [](eng::Button* b) { return b->GetComponent<game::HudButtonLook>()->state(); };
  // The first wave scrolls in with input off: both buttons show it.
  ASSERT_TRUE(StepUntil([&] { return !game::Utils::CurrentEventSystem()->enabled() && look(gear) != game::HudButtonLook::State::Shown; }, 5.0));
  EXPECT_EQ(look(gear), game::HudButtonLook::State::Dimmed);
  EXPECT_EQ(look(menu), game::HudButtonLook::State::Dimmed);
  EXPECT_FALSE(gear->IsInteractable());
  ASSERT_TRUE(WaitForInput());
  Step();
  EXPECT_EQ(look(gear), game::HudButtonLook::State::Shown);
  EXPECT_EQ(look(menu), game::HudButtonLook::State::Shown);
  EXPECT_TRUE(gear->IsInteractable());
  // While a full-screen panel is open the gear is gone (it would float over the panel).
  Tap(CentreOf(menu));
  Step();
  EXPECT_EQ(look(gear), game::HudButtonLook::State::Hidden);
}

}  // namespace

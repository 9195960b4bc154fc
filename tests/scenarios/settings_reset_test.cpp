// Erasing progress from the settings, played through taps in the menu: two questions, then the
// store is erased and written once, the game quits, and nothing written on the way out brings the
// old progress back. The next start is a first start: consent, then the intro.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/haptics.h"
#include "engine/platform/startup.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/core/boot_loader.h"
#include "game/core/database.h"
#include "game/core/gdpr_panel.h"
#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/menus/settings_panel.h"
#include "game/presentation/game_settings.h"
#include "game/presentation/yes_no_panel.h"
#include "game/services/services.h"

namespace {

using namespace game;

class SettingsReset : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
  }
  void TearDown() override {
    testing_support::UseLocalServices();
    SaveTest::TearDown();
    eng::Haptics::enabled = true;
  }
  static void RestartProcess() {
    eng::Runtime::Get().Reset();
    testing_support::RestartGameState();
    testing_support::UseLocalServices();
    eng::Startup::RunAll();
  }

  static std::string SceneName() { return eng::SceneManager::GetActiveScene().name; }
  static bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  static void Tap(const char* name) {
    eng::GameObject* go = eng::FindGameObject(name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_TRUE(go->activeInHierarchy()) << name;
    const eng::Vec2 p = eng::RectOf(go)->screenRect().center();
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
    Step();
  }
};

TEST_F(SettingsReset, TwoYesesEraseEverythingQuitAndTheNextStartIsAFirstStart) {
  // A player some way into the game, with vibration switched off.
  Services::Ads().SetConsent(true);
  Database& db = Database::Instance();
  db.SetData(BootLoader::INTRO_STORY_LOADED, true, true);
  db.SetData(PlayerData::LAST_PLAYED_SCENE, std::string("Game_Menu"), true);
  GameSettings::SetVibration(false);
  PlayerData::EarnSC(750);
  PlayerData::Save();

  eng::Runtime::Get().LoadSceneNow(1);
  ASSERT_EQ(SceneName(), "Game_Menu");
  Step(2);  // the scene starts under the overlay, which then fades out
  ASSERT_TRUE(StepUntil([] { return LoadingScreen::Instance() && !LoadingScreen::Instance()->Container->activeInHierarchy(); }));
  Tap("SettingsButton");
  ASSERT_TRUE(StepUntil([] { return SettingsPanel::Instance()->IsOpen(); }));
  Step(40);
  Tap("DeleteDataButton");
  YesNoPanel* ask = YesNoPanel::Instance();
  ASSERT_TRUE(ask->IsShowing());
  Tap("YesButton");
  EXPECT_FALSE(ask->IsShowing());
  Step();
  ASSERT_TRUE(ask->IsShowing()) << "the second question, a frame later";
  EXPECT_EQ(ask->Title->text, "Last Chance!");
  EXPECT_EQ(PlayerData::scWallet(), 750) << "nothing is erased before the second yes";
  Tap("YesButton");
  EXPECT_FALSE(eng::Runtime::Get().running()) << "the game quit";

  // Late writers find saving forbidden: the values still in memory stay out of storage.
  PlayerData::EarnSC(5);
  PlayerData::Save();
  PlayerData::SetLevelId("Game_Scene");

  RestartProcess();
  Database& fresh = Database::Instance();
  for (const char* key : {PlayerData::SC_WALLET_KEY, PlayerData::LAST_PLAYED_SCENE, BootLoader::INTRO_STORY_LOADED,
                          GameSettings::VIBRATION_KEY})
    EXPECT_FALSE(fresh.HasKey(key)) << key;
  EXPECT_FALSE(Services::Ads().HasConsent());
  EXPECT_TRUE(eng::Haptics::enabled) << "settings are back to their defaults";

  eng::Runtime::Get().LoadSceneNow(0);
  Step(3);
  GDPRPanel* consent = GDPRPanel::Instance();
  ASSERT_NE(consent, nullptr);
  ASSERT_TRUE(consent->Container->activeInHierarchy()) << "consent is asked again";
  Tap("AcceptButton");
  EXPECT_TRUE(StepUntil([] { return SceneName() == "Game_Intro"; })) << "and the story is told again";
}

}  // namespace

// The start of the game played headless through taps: consent, intro, menu, a level and back, then
// a second run over the same data directory that goes straight to the last played scene. Every
// scene change happens behind an opaque overlay.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/boot_loader.h"
#include "game/core/database.h"
#include "game/core/gdpr_panel.h"
#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/core/update_migration_controller.h"
#include "game/core/update_migration_utility.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/intro_slides_panel.h"
#include "game/presentation/utils.h"
#include "game/services/services.h"

namespace {

using namespace game;

struct Frame {
  std::string scene;
  float cover;
};

// How covered the screen is: the overlay's opacity, 0 when it is hidden.
float Cover() {
  LoadingScreen* screen = LoadingScreen::Instance();
  if (!screen || !screen->Container || !screen->Container->activeInHierarchy()) return 0.0f;
  return screen->canvasGroup ? screen->canvasGroup->alpha : 1.0f;
}

// Records, at the render step of every frame, which scene was drawn and how covered it was.
class RenderedFrames final : public eng::EngineSystem {
 public:
  std::vector<Frame> frames;
  void Render() override { frames.push_back({eng::SceneManager::GetActiveScene().name, Cover()}); }
};

class BootFlow : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
    eng::Runtime::Get().AddSystem(&rendered);
  }
  void TearDown() override {
    eng::Runtime::Get().RemoveSystem(&rendered);
    testing_support::UseLocalServices();
    SaveTest::TearDown();
  }

  // What a new process over the same data directory starts with.
  static void RestartProcess() {
    eng::Runtime::Get().Reset();
    testing_support::RestartGameState();
    testing_support::UseLocalServices();
  }

  static std::string SceneName() { return eng::SceneManager::GetActiveScene().name; }

  static eng::Button* FindButton(const char* name) {
    eng::GameObject* go = eng::FindGameObject(name);
    return go ? go->GetComponent<eng::Button>() : nullptr;
  }

  static void Tap(eng::Component* target) {
    ASSERT_NE(target, nullptr);
    const eng::Vec2 p = eng::RectOf(target)->screenRect().center();
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
    Step();
  }

  static void TapScreen() {
    const eng::Vec2 p(540.0f, 960.0f);
    eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
    Step();
    eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
  }

  // Steps until `done` holds, at most `limit` frames.
  static bool StepUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  // The scene is loaded, has started, and its overlay has faded out.
  static bool ArriveAt(const std::string& scene) {
    if (!StepUntil([&] { return SceneName() == scene; })) return false;
    Step();
    return StepUntil([] { return Cover() == 0.0f; });
  }

  // Every change of scene between drawn frames left a covered screen and found one.
  void ExpectCoveredSceneChanges() const {
    const std::vector<Frame>& frames = rendered.frames;
    for (size_t i = 1; i < frames.size(); ++i) {
      if (frames[i].scene == frames[i - 1].scene) continue;
      SCOPED_TRACE(frames[i - 1].scene + " -> " + frames[i].scene);
      // The boot scene draws what the overlay draws, so it leaves without a fade.
      if (frames[i - 1].scene != "Boot") {
        EXPECT_GE(frames[i - 1].cover, 1.0f) << "the old scene was still visible";
      }
      EXPECT_GE(frames[i].cover, 0.9f) << "the new scene showed before its fade";
    }
  }

  RenderedFrames rendered;
};

TEST_F(BootFlow, FirstStartThroughConsentAndIntroThenStraightBackOnTheSecond) {
  // ---- first run ----
  eng::Runtime::Get().LoadSceneNow(0);
  ASSERT_EQ(SceneName(), "Boot");
  Step(3);
  GDPRPanel* panel = GDPRPanel::Instance();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->Container->activeInHierarchy()) << "a fresh install asks for consent";
  Step(60);
  EXPECT_EQ(SceneName(), "Boot") << "and waits for it";
  EXPECT_FALSE(Database::Instance().GetData(BootLoader::INTRO_STORY_LOADED, false));

  Tap(panel->AcceptButton.Get());
  ASSERT_TRUE(ArriveAt("Game_Intro"));
  EXPECT_TRUE(Database::Instance().GetData(BootLoader::INTRO_STORY_LOADED, false));
  EXPECT_TRUE(Services::Ads().HasConsent());

  // The story: taps complete each slide and turn it; after the last one the screen fades.
  ASSERT_TRUE(StepUntil([] {
    IntroSlidesPanel* slides = eng::FindObjectOfType<IntroSlidesPanel>();
    if (!slides || slides->ending) return true;
    if (!slides->animating) TapScreen();
    return false;
  }));
  ASSERT_TRUE(LoadingScreen::Instance()->execute && LoadingScreen::Instance()->fadeIn) << "leaving starts with the fade";
  ASSERT_TRUE(ArriveAt("Game_Menu"));

  Tap(FindButton("PlayButton"));
  ASSERT_TRUE(ArriveAt("Game_Scene"));
  // The level opens with its backdrop scrolling in, which holds touch input for a moment, and
  // the first level's tutorial dialog follows its first enemy: tap through it.
  ASSERT_TRUE(StepUntil([] {
    if (game::DialogPanelController::IsShowing()) {
      TapScreen();
      return false;
    }
    eng::EventSystem* events = game::Utils::CurrentEventSystem();
    return events && events->enabled();
  }, 2400));
  Tap(FindButton("MenuButton"));
  Tap(FindButton("YesButton"));  // leaving a level asks first
  ASSERT_TRUE(ArriveAt("Game_Menu"));
  ExpectCoveredSceneChanges();
  EXPECT_EQ(rendered.frames.back().scene, "Game_Menu");
  EXPECT_EQ(PlayerData::GetLastPlayedScene(), "Game_Menu");

  // ---- second run over the same data directory ----
  RestartProcess();
  rendered.frames.clear();
  eng::Runtime::Get().LoadSceneNow(0);
  bool panelShown = false;
  ASSERT_TRUE(StepUntil([&] {
    if (GDPRPanel* p = GDPRPanel::Instance(); p && p->Container && p->Container->activeInHierarchy()) panelShown = true;
    return SceneName() != "Boot";
  }));
  EXPECT_FALSE(panelShown) << "consent was given on the first run";
  EXPECT_EQ(SceneName(), "Game_Menu") << "the last played scene, without the intro";
  ExpectCoveredSceneChanges();
  EXPECT_LT(rendered.frames.size(), 10u);
}

TEST_F(BootFlow, WithoutAKnownLastSceneTheSceneAfterTheBootSceneLoads) {
  const char* lastScenes[] = {"", "Removed_In_An_Update"};
  for (const char* last : lastScenes) {
    SCOPED_TRACE(last);
    RestartProcess();
    Database::Instance().SetData(BootLoader::INTRO_STORY_LOADED, true, true);
    Database::Instance().SetData(PlayerData::LAST_PLAYED_SCENE, std::string(last), true);
    Services::Ads().SetConsent(true);
    eng::LogCapture log;
    eng::Runtime::Get().LoadSceneNow(0);
    ASSERT_TRUE(StepUntil([] { return SceneName() != "Boot"; }, 30));
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(SceneName(), "Game_Menu");
  }
}

TEST_F(BootFlow, AFailedMigrationKeepsTheGameOnTheBootScene) {
  const auto savedMigrations = UpdateMigrationController::migrations;
  UpdateMigrationController::migrations = {{"999.0", [] { throw std::runtime_error("cannot convert the save"); }}};
  Database::Instance().SetData(UpdateMigrationUtility::VERSION_KEY, std::string("0.0.1"), true);
  const std::string savedVersion = eng::Application::version;
  eng::Application::version = "999.0";
  Services::Ads().SetConsent(true);

  eng::LogCapture log;
  eng::Runtime::Get().LoadSceneNow(0);
  Step(60);
  EXPECT_EQ(SceneName(), "Boot");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "cannot convert the save"));
  EXPECT_EQ(Database::Instance().GetData(UpdateMigrationUtility::VERSION_KEY, std::string()), "0.0.1");

  eng::Application::version = savedVersion;
  UpdateMigrationController::migrations = savedMigrations;
}

}  // namespace

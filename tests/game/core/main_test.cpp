// Main, the per-scene manager, and the consent panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/application.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/core/gdpr_panel.h"
#include "game/core/main.h"
#include "game/core/player_data.h"
#include "game/core/scene_attachment.h"
#include "game/services/local_services.h"
#include "game/services/services.h"

namespace {

using namespace game;

class MainTest : public testing_support::SaveTest {
 protected:
  static void SetUpTestSuite() {
    // Runs once for the suite, so each scene is registered a single time, under the numbers 970
    // and 971. The builder captures the name by value because the loop variable is gone by the
    // time a scene loads.
    for (int i = 0; i < 2; ++i) {
      const std::string name = "MainScene" + std::to_string(i);
      eng::SceneManager::Register(name, 970 + i, [name](eng::Scene&) {
        eng::NewGameObject("Main")->AddComponent<Main>()->LevelId = name;
      });
    }
  }
  void SetUp() override {
    SaveTest::SetUp();
    auto notifications = std::make_unique<LocalNotificationService>();
    // The raw pointer is taken before ownership moves to Services. It is valid until TearDown
    // replaces the service.
    notes = notifications.get();
    Services::SetNotifications(std::move(notifications));
  }
  void TearDown() override {
    Services::SetNotifications(nullptr);
    SaveTest::TearDown();
  }
  static void Post(eng::AppNotification n) { eng::Runtime::Get().PostNotification(n); }

  LocalNotificationService* notes = nullptr;
};

TEST_F(MainTest, RecordsItsSceneAndSavesAtCreation) {
  // The checks follow without a Step, so Main must do this work while the scene is being created
  // and not on a later frame.
  eng::Runtime::Get().LoadSceneNow(970);
  EXPECT_EQ(PlayerData::GetLastPlayedScene(), "MainScene0");
  EXPECT_EQ(eng::Time::targetFrameRate, Main::kTargetFrameRate);
  EXPECT_GE(eng::Tween::Capacity(), static_cast<size_t>(Main::kTweenCapacity));
  Restart();
  EXPECT_EQ(PlayerData::GetLastPlayedScene(), "MainScene0") << "written to storage, not only kept in memory";
}

TEST_F(MainTest, TheHostHoldsOnlyTheCurrentScenesListeners) {
  eng::Runtime::Get().LoadSceneNow(970);
  for (int i = 0; i < 5; ++i) {
    eng::SceneManager::LoadScene(971 - i % 2);
    Step();
  }
  SceneAttachment* host = SceneAttachment::GetInstance();
  EXPECT_EQ(host->savePauseListeners.Count(), 1u);
  EXPECT_EQ(host->saveQuitListeners.Count(), 1u);
}

TEST_F(MainTest, PauseSchedulesNotificationsAndResumeResetsThemBothSaving) {
  eng::Runtime::Get().LoadSceneNow(970);
  Step(2);  // the host relays once it has lived through a frame
  PlayerData::EarnSC(25);
  Post(eng::AppNotification::Pause);
  Step();
  // Drops the values in memory, so the 25 must come from storage. The wallet then grows from 25 to
  // 30, and the second restart checks the save made on resume in the same way.
  Restart();
  EXPECT_EQ(PlayerData::scWallet(), 25) << "saved on pause";
  PlayerData::EarnSC(5);
  Post(eng::AppNotification::Resume);
  Step();
  Restart();
  EXPECT_EQ(PlayerData::scWallet(), 30) << "saved on resume";
  const std::vector<std::string>& h = notes->history();
  ASSERT_GE(h.size(), 3u);
  // The entries are checked from the end of the history, because others were recorded before the
  // pause.
  EXPECT_EQ(h[h.size() - 2], "schedule");
  EXPECT_EQ(h.back(), "reset");
}

TEST_F(MainTest, QuittingSavesTheWalletToTheFile) {
  eng::Runtime::Get().LoadSceneNow(970);
  Step(3);
  PlayerData::EarnSC(77);
  // With the file gone before quitting, its presence afterwards proves that quitting wrote it and
  // that it is not left over from the save at creation.
  ASSERT_TRUE(eng::RemoveFile(Database::SavePath()));
  eng::Application::Quit();
  Step();
  ASSERT_TRUE(eng::FileExists(Database::SavePath()));
  eng::Preferences::DeleteAll();  // the file alone must carry it
  eng::Preferences::Save();
  Restart();
  EXPECT_EQ(PlayerData::scWallet(), 77);
}

// The settings' data reset: reset, one save of the emptied store, saving forbidden, quit. Neither
// the pause on the way out nor the quit may write the session's old values back.
TEST_F(MainTest, AfterADataResetNeitherPauseNorQuitWritesTheOldProgressBack) {
  eng::Runtime::Get().LoadSceneNow(970);
  Step(3);
  PlayerData::EarnSC(500);
  // Puts the 500 into storage first, so that there is old progress for the reset to erase.
  PlayerData::Save();
  Database::Instance().ForceResetSave();
  PlayerData::Save();
  // Must come after the save above, which writes the emptied store. From here on, the pause and
  // the quit may not touch the file, which is compared byte for byte below.
  PlayerData::SetSave(false);
  const std::string emptied = *eng::ReadFile(Database::SavePath());
  PlayerData::EarnSC(1);
  Post(eng::AppNotification::Pause);
  Step();
  eng::Application::Quit();
  Step();
  EXPECT_EQ(*eng::ReadFile(Database::SavePath()), emptied);
  Restart();
  EXPECT_EQ(PlayerData::scWallet(), 0);
  // The default of -1 tells an absent key from a stored 0, which the wallet check above cannot do.
  EXPECT_EQ(Database::Instance().GetData(PlayerData::SC_WALLET_KEY, int64_t{-1}), -1);
}

TEST_F(MainTest, DestroyedAfterTheHostCreatesNoNewHost) {
  eng::Runtime::Get().LoadSceneNow(970);
  Step();
  // The host goes first on purpose. When Main is destroyed next, it has to cope with the host
  // being gone and must not bring it back while removing its listeners.
  eng::DestroyImmediate(SceneAttachment::GetInstance()->gameObject());
  ASSERT_FALSE(SceneAttachment::HasInstance());
  eng::DestroyImmediate(eng::FindObjectOfType<Main>()->gameObject());
  EXPECT_FALSE(SceneAttachment::HasInstance());
}

// ---- the consent panel ------------------------------------------------------------------------

class ConsentPanelTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // The scope lasts until the end of SetUp, so the panel wakes only after its container and
    // button have been assigned.
    eng::ConstructionScope scope;
    eng::GameObject* root = eng::NewGameObject("Consent");
    container = eng::NewGameObject("Container", root->transform());
    button = eng::NewGameObject("Accept", container->transform())->AddComponent<eng::Button>();
    panel = root->AddComponent<GDPRPanel>();
    panel->Container = container;
    panel->AcceptButton = button;
  }
  eng::GameObject* container = nullptr;
  eng::Button* button = nullptr;
  GDPRPanel* panel = nullptr;
  int accepted = 0;
};

TEST_F(ConsentPanelTest, ShowsOnTheFrameAfterOpeningAndAcceptingRunsTheCallbackOnce) {
  EXPECT_EQ(GDPRPanel::Instance(), panel);
  EXPECT_FALSE(container->activeSelf());
  panel->Open([this] { ++accepted; });
  EXPECT_FALSE(container->activeSelf()) << "decided on the next frame";
  Step();
  EXPECT_TRUE(container->activeSelf());
  // Thirty more frames without a press: the panel must wait for the button and not accept by
  // itself.
  Step(30);
  EXPECT_EQ(accepted, 0) << "no time-out";
  button->Press();
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(ConsentPanelTest, EarlierConsentRunsTheCallbackWithoutEverShowing) {
  // Consent is given before Open, so the decision on the next frame goes straight to the callback.
  Services::Ads().SetConsent(true);
  panel->Open([this] { ++accepted; });
  Step();
  EXPECT_EQ(accepted, 1);
  EXPECT_FALSE(container->activeSelf());
  // Further frames must not run the callback again.
  Step(3);
  EXPECT_EQ(accepted, 1);
}

}  // namespace

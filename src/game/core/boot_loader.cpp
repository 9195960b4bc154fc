/*
 * Runs the start-up as one coroutine whose order matters: consent, outside services, data
 * migration, then the first scene. The consent panel is tied to it only by loadScene, which the
 * panel's callback sets and the coroutine waits for.
 */
#include "game/core/boot_loader.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/core/database.h"
#include "game/core/gdpr_panel.h"
#include "game/core/player_data.h"
#include "game/core/update_migration_controller.h"
#include "game/services/services.h"

namespace game {

void BootLoader::Awake() {
  eng::Time::targetFrameRate = 60;
  Services::Notifications().Initialize();
}

void BootLoader::Start() { StartCoroutine(BootSequence()); }

eng::Coroutine BootLoader::BootSequence() {
  co_await eng::EndOfFrame();

  if (GDPRPanel* panel = GDPRPanel::Instance()) {
    panel->Open([this] { AllowSceneLoad(); });
  } else {
    eng::Log::Error("BootLoader: the boot scene has no consent panel; consent cannot be asked");
  }
  // The coroutine checks a flag, so it does not matter whether the panel answers on the next frame
  // or after a long wait.
  co_await eng::Until([this] { return loadScene; });

  IAnalyticsService& analytics = Services::Analytics();
  analytics.Initialize();
  analytics.SetConsent(true);
  IAdvertisingService& ads = Services::Ads();
  ads.SetConsent(true);
  ads.Initialize();
  Services::Attribution().InitializeOrActivate();
  // The second analytics SDK of a phone build starts here; the local service is one and the same.
  try {
    UpdateMigrationController::Migrate();
  } catch (const std::exception& e) {
    // Loading on would run the game over half-migrated data: stay on the boot scene.
    eng::Log::Error(std::string("BootLoader: a data migration failed, the game stops here: ") + e.what());
    co_return;
  }

  co_await eng::EndOfFrame();
  TryLoadIntroStory();
}

void BootLoader::TryLoadIntroStory() {
  Database& db = Database::Instance();
  if (db.GetData(INTRO_STORY_LOADED, false)) {
    LoadNextScene();
    return;
  }
  // This marks the key in memory only; it reaches storage with the next save, so a run that ends
  // before one shows the intro again.
  db.SetData(INTRO_STORY_LOADED, true, true);
  eng::SceneManager::LoadScene(INTRO_SCENE);
}

void BootLoader::LoadNextScene() {
  const std::string last = PlayerData::GetLastPlayedScene();
  // A remembered scene that fails to load falls through to the next one in build order.
  if (!last.empty() && eng::SceneManager::LoadScene(last)) return;
  eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex + 1);
}

}  // namespace game

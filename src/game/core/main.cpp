#include "game/core/main.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/core/game_playtime_controller.h"
#include "game/core/loading_screen.h"
#include "game/core/player_data.h"
#include "game/core/scene_attachment.h"
#include "game/services/services.h"

namespace game {

void Main::Awake() {
  // The player accepted data consent at the boot scene before any playable scene could load.
  IAnalyticsService& analytics = Services::Analytics();
  analytics.Initialize();
  analytics.SetConsent(true);
  IAdvertisingService& ads = Services::Ads();
  ads.SetConsent(true);
  ads.Initialize();
  Services::Attribution().InitializeOrActivate();

  // The save runs after every other pause and quit listener, so what they stamp (the stack boxes'
  // offline clocks) is in the file when the system kills the app in the background.
  SceneAttachment::GetInstance()->savePauseListeners.Add(this, &Main::OnPause);
  SceneAttachment::GetInstance()->saveQuitListeners.Add(this, &Main::OnQuit);  // both end with this component

  Services::Notifications().Initialize();
  PlayerData::SetLevelId(LevelId);
  eng::Time::targetFrameRate = kTargetFrameRate;
  eng::Tween::Init(kTweenCapacity);
}

void Main::Start() {
  if (LoadingScreen* screen = LoadingScreen::Instance())
    screen->Fade(false, nullptr, LoadingScreen::kSceneFadeTime, LoadingScreen::kSceneFadeDelay);
}

void Main::Update() {
  PlayerData::AddToAdFreeGameTime(eng::Time::deltaTime);
  GamePlaytimeController::Instance().Update();
}

void Main::OnPause(bool paused) {
  if (paused) {
    Services::Notifications().ScheduleNotifications();
  } else {
    Services::Notifications().ResetNotifications();
  }
  PlayerData::Save();
  if (!paused) Services::Attribution().InitializeOrActivate();
}

void Main::OnQuit() { PlayerData::Save(); }

}  // namespace game

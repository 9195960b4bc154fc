// LoadingScreen: the full-screen overlay that covers every scene change, one in every scene.
//
//   LoadingScreen::Instance()->Fade(true, [] { eng::SceneManager::LoadScene("Game_Menu"); }, 0.4f, 2.0f);
//
// A fade runs on real time (it ignores the time scale and keeps its pace however the game is
// slowed or paused), advancing only when more than one physics step of real time has passed
// since it last moved. A fade-out goes from opaque to clear in `time` seconds, then hides the
// overlay. A fade-in reaches opaque after `time` seconds and ends after (1 + fadeinDelay) x time,
// holding the screen covered while the callback (usually a scene load) waits. A new Fade replaces
// a running one; FadeAd, used around advertisements, never interrupts one.
#pragma once

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "game/core/component_singleton.h"

namespace game {

class LoadingScreen : public ComponentSingleton<LoadingScreen> {
 public:
  // The times every scene change uses: opaque in 0.4 s, held for a further 0.8 s.
  static constexpr float kSceneFadeTime = 0.4f;
  static constexpr float kSceneFadeDelay = 2.0f;

  // Designer-set.
  eng::Ref<eng::GameObject> Container;
  eng::Ref<eng::CanvasGroup> canvasGroup;
  eng::Ref<eng::GameObject> NormalContainer;
  eng::Ref<eng::GameObject> AdContainer;

  bool execute = false;
  bool fadeIn = false;
  float currentValue = 0.0f;
  float time = kSceneFadeTime;
  float fadeinDelay = 0.0f;
  std::function<void()> callback;
  double lastTime = 0.0;

  void Fade(bool fadeIn, std::function<void()> callback, float time, float fadeinDelay);
  // As Fade, with the advertisement artwork; does nothing while a fade runs.
  void FadeAd(bool fadeIn, std::function<void()> callback, float time, float fadeinDelay);

  // Covers the screen, then loads the scene: the pattern of every scene change made from a panel.
  // Without a loading screen in the scene the load happens at once.
  static void LoadSceneWithFade(const std::string& sceneName);

  void Update() override;

 protected:
  void AwakeSingleton() override;

 private:
  void Begin(bool fadeIn, std::function<void()> callback, float time, float fadeinDelay, bool ad);
  void ApplyOpacity();
};

}  // namespace game

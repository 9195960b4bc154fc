/*
 * Fades a cover in or out by stepping its opacity in real time, then runs a callback. Fade and
 * FadeAd both start through Begin, which sets the state that Update advances. FadeAd gives way to
 * a running fade, while Fade replaces it, and the replaced callback is never run.
 */
#include "game/core/loading_screen.h"

#include <limits>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace game {

namespace {
void Show(const eng::Ref<eng::GameObject>& object, bool shown) {
  if (eng::GameObject* go = object.Get()) go->SetActive(shown);
}
}  // namespace

void LoadingScreen::AwakeSingleton() { Show(Container, false); }

void LoadingScreen::Fade(bool in, std::function<void()> done, float seconds, float delay) {
  Begin(in, std::move(done), seconds, delay, false);
}

void LoadingScreen::FadeAd(bool in, std::function<void()> done, float seconds, float delay) {
  if (execute) return;
  Begin(in, std::move(done), seconds, delay, true);
}

void LoadingScreen::Begin(bool in, std::function<void()> done, float seconds, float delay, bool ad) {
  Show(Container, true);
  fadeIn = in;
  callback = std::move(done);
  time = seconds;
  fadeinDelay = in ? delay : 0.0f;
  currentValue = in ? 0.0f : 1.0f;
  Show(NormalContainer, !ad);
  Show(AdContainer, ad);
  execute = true;
  lastTime = eng::Time::realtimeSinceStartup;
  ApplyOpacity();
}

void LoadingScreen::ApplyOpacity() {
  if (eng::CanvasGroup* group = canvasGroup.Get()) group->alpha = currentValue;
}

void LoadingScreen::Update() {
  if (!execute) return;
  const double now = eng::Time::realtimeSinceStartup;
  // lastTime stays unchanged on a skipped frame, so its time counts in the next step.
  if (now - lastTime <= static_cast<double>(eng::Time::fixedDeltaTime)) return;
  const double previous = lastTime;
  lastTime = now;
  const float step = static_cast<float>((now - previous) / static_cast<double>(time));
  currentValue += fadeIn ? step : -step;
  ApplyOpacity();

  constexpr float epsilon = std::numeric_limits<float>::denorm_min();
  // The delay is in units of the fade time, not seconds: with time 0.5 and delay 0.2 the value
  // must pass 1.2, about 0.6 seconds after the start. Being the smallest positive float, epsilon
  // makes the first test mean zero or below.
  if (currentValue < epsilon || currentValue > 1.0f + epsilon + fadeinDelay) {
    execute = false;
    if (!fadeIn) Show(Container, false);
    // The callback may start the next fade, so it is taken out before it runs.
    std::function<void()> done = std::move(callback);
    callback = nullptr;
    if (done) done();
  }
}

void LoadingScreen::LoadSceneWithFade(const std::string& sceneName) {
  LoadingScreen* screen = Instance();
  if (!screen) {
    eng::SceneManager::LoadScene(sceneName);
    return;
  }
  screen->Fade(true, [sceneName] { eng::SceneManager::LoadScene(sceneName); }, kSceneFadeTime, kSceneFadeDelay);
}

}  // namespace game

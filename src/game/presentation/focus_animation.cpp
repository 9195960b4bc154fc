// Utils: the focus animation, which shows the player a UI element that has just become useful
// (a new button, a counter) by bringing it to the middle of the screen for a moment.
#include <memory>

#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/tween/tween.h"
#include "game/core/scene_attachment.h"
#include "game/core/scene_cache.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"

namespace game {

namespace {

constexpr float kQuietTime = 1.0f;
constexpr float kMoveTime = 0.5f;
constexpr float kHoldTime = 2.0f;

bool Busy() {
  if (HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  if (SceneCache::Instance().IsAnyPanelOpen()) return true;
  if (LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return true;
  return false;
}

// Blockers are only compared by identity; each run owns one.
struct FocusBlocker {};

eng::Coroutine FocusRoutine(eng::Ref<eng::Transform> target, std::function<void()> callback) {
  float quiet = 0.0f;
  while (quiet < kQuietTime) {
    if (!Busy()) quiet += eng::Time::deltaTime;
    co_await eng::NextFrame();
  }
  eng::Transform* t = target.Get();
  HighlightLink* highlight = SceneLinks::Highlight();
  if (!t || !SceneLinks::CameraRig() || !highlight) co_return;

  auto blocker = std::make_shared<FocusBlocker>();
  highlight->AddBlocker(blocker.get());
  Utils::SetInputState(false);
  eng::GameObject* go = t->gameObject();
  const eng::Vec3 home = t->position();
  const eng::Vec3 centre(static_cast<float>(eng::Screen::width) * 0.5f, static_cast<float>(eng::Screen::height) * 0.5f,
                         home.z);
  eng::Tween::Move(go, centre, kMoveTime).setEase(eng::Ease::OutQuart);
  eng::Tween::Scale(go, eng::Vec3(2.0f), kMoveTime).setEase(eng::Ease::OutQuart);
  eng::Tween::Move(go, home, kMoveTime).setEase(eng::Ease::InOutQuart).setDelay(kMoveTime + kHoldTime);
  auto done = std::make_shared<bool>(false);
  eng::Tween::Scale(go, eng::Vec3(1.0f), kMoveTime)
      .setEase(eng::Ease::OutBack)
      .setDelay(kMoveTime + kHoldTime)
      .setOnComplete([done] { *done = true; });
  // The tweens die with the element (a scene change, say); the wait ends then too, so input
  // never stays off, but nothing is called back into a scene that has gone.
  const eng::Ref<eng::GameObject> element = go;
  while (!*done && element) co_await eng::NextFrame();
  Utils::SetInputState(true);
  if (HighlightLink* h = SceneLinks::Highlight()) h->RemoveBlocker(blocker.get());
  if (*done && callback) callback();
}

}  // namespace

void Utils::FocusAnimateUI(eng::Transform* transform, std::function<void()> callback) {
  if (!transform || !SceneLinks::Highlight()) return;
  SceneAttachment::AttachCoroutine(FocusRoutine(transform, std::move(callback)));
}

}  // namespace game

// Utils: icon bursts (coins into the wallet, cards into their counter).
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/haptics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/data/prefab_config.h"
#include "game/presentation/icon_controller.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"

namespace game {

namespace {

constexpr const char* kIconTemplate = "icon_prefab";
// Bursts this large would buzz continuously; they stay silent to the touch.
constexpr int kHapticBurstLimit = 20;

// Ends an icon's flight. The icon is destroyed here, so nothing may use it afterwards.
void Arrive(eng::GameObject* icon, bool tap) {
  if (auto* audio = AudioController::Instance()) audio->Play2DAudioClip("pop", true);
  if (tap) eng::Haptics::Pulse(eng::HapticPulse::Light);
  eng::Destroy(icon);
}

// Second leg: into the target, shrinking, or (without one) shrinking where it is.
void Land(eng::GameObject* icon, const eng::Ref<eng::Transform>& moveTo, float time, bool tap) {
  // The target is resolved again because it may have been destroyed during the first leg. Its
  // position is read once, so a target that moves later is not followed.
  if (eng::Transform* target = moveTo.Get()) {
    // Move and Scale share one duration, but only the move carries the callback, so Arrive runs
    // once per icon.
    eng::Tween::Move(icon, target->position(), time).setEase(eng::Ease::InOutExpo).setOnComplete([icon, tap] {
      Arrive(icon, tap);
    });
    eng::Tween::Scale(icon, eng::Vec3(0.3f), time).setEase(eng::Ease::InBack);
    return;
  }
  // A target lost on the way also ends here, and then the icon gives no pulse even if the burst
  // allowed it.
  eng::Tween::Scale(icon, eng::Vec3(0.3f), time).setEase(eng::Ease::InBack).setOnComplete([icon] { Arrive(icon, false); });
}

}  // namespace

// Spawns the icons at one point and starts their outward leg; each tween's completion then hands
// its icon to Land. The call returns while the icons are still flying.
void Utils::BurstIcons(const std::string& icon, const eng::Vec3& position, eng::Transform* parent, eng::Transform* moveTo,
                       int count, float AnimationTime, float scale, const std::string& highlightText) {
  std::shared_ptr<eng::Sprite> sprite = GetIcon(icon);
  std::shared_ptr<const eng::Prefab> prefab = PrefabConfig::GetPrefab(kIconTemplate);
  if (!prefab) return;
  const eng::Ref<eng::Transform> target = moveTo;
  // Pulses need a target and fewer than 20 icons: 19 pulse, 20 do not.
  const bool tap = moveTo && count < kHapticBurstLimit;
  for (int i = 0; i < count; ++i) {
    eng::GameObject* go = eng::Instantiate(*prefab, parent);
    if (!go) continue;
    auto* controller = go->GetComponent<IconController>();
    // An instance without the controller cannot be given its sprite, so it is removed instead of
    // being left on screen.
    if (!controller) {
      eng::Destroy(go);
      continue;
    }
    eng::Transform* t = go->transform();
    t->SetPosition(position);
    t->localScale = eng::Vec3(scale);
    if (parent) t->SetAsLastSibling();
    controller->Init(sprite, highlightText);

    // Normalizing keeps only the direction, so the distance depends on r alone: on a screen 1000
    // wide, r = 5 gives 200 and r = 10 gives 100.
    const eng::Vec2 d = eng::Normalize(eng::Random::insideUnitCircle());
    const float r = eng::Random::Range(5.0f, 10.0f);
    const eng::Vec3 out = position + eng::Vec3(d * (static_cast<float>(eng::Screen::width) / r), 0.0f);
    // Each icon leaves 0.05 s after the one before it, so the eleventh (i = 10) waits 0.5 s.
    eng::Tween::Move(go, out, AnimationTime)
        .setEase(eng::Ease::OutExpo)
        .setDelay(static_cast<float>(i) * 0.05f)
        .setOnComplete([go, target, AnimationTime, tap] { Land(go, target, AnimationTime, tap); });
  }
}

// Projects the world point through the scene's camera and drops its depth, so the burst starts at
// z = 0. With no camera nothing is spawned.
void Utils::BurstIconsFromWorld(const std::string& icon, const eng::Vec3& fromWorldPos, eng::Transform* parent,
                                eng::Transform* moveTo, int count, float AnimationTime, float scale,
                                const std::string& highlightText) {
  eng::Camera* camera = SceneLinks::WorldCamera();
  if (!camera) return;
  eng::Vec3 s = camera->WorldToScreenPoint(fromWorldPos);
  BurstIcons(icon, eng::Vec3(s.x, s.y, 0.0f), parent, moveTo, count, AnimationTime, scale, highlightText);
}

}  // namespace game

#include "game/baseui/player_level_hud.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/hud_links.h"
#include "game/world/player_level.h"

namespace game {

namespace {

constexpr float kBannerFade = 0.3f;
constexpr float kBannerHold = 1.0f;
constexpr float kIconGrow = 0.15f;
constexpr float kIconSettle = 0.25f;

}  // namespace

void PlayerLevelHUD::AwakeSingleton() {
  PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
  levels.onLevelUp.Add(this, &PlayerLevelHUD::OnLevelUp);
  levels.onXPUp.Add(this, &PlayerLevelHUD::OnSetDelay);
  subscribed_ = true;
  // Experience icons fly to the badge.
  if (eng::GameObject* icon = LevelIcon.Get()) HudLinks::SetLevelIcon(icon->transform());
  if (eng::GameObject* banner = LevelUpContainer.Get()) {
    containerScale_ = banner->transform()->localScale;
    banner->SetActive(false);
  }
  ForceUpdateHUD();
}

void PlayerLevelHUD::OnDestroy() {
  if (eng::GameObject* icon = LevelIcon.Get(); icon && HudLinks::LevelIcon() == icon->transform()) HudLinks::SetLevelIcon(nullptr);
  if (!subscribed_) return;
  PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
  levels.onLevelUp.Remove(this, &PlayerLevelHUD::OnLevelUp);
  levels.onXPUp.Remove(this, &PlayerLevelHUD::OnSetDelay);
  subscribed_ = false;
}

int PlayerLevelHUD::Threshold() {
  const LevelXPData* row = PlayerLevelXPController::Instance().LevelXPData();
  return row ? row->xpThreshold : 0;
}

bool PlayerLevelHUD::AtMax() { return PlayerLevelXPController::Instance().isMax() || Threshold() <= 0; }

void PlayerLevelHUD::ForceUpdateHUD() {
  const PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
  levelValue_ = levels.level();
  xpValue_ = static_cast<float>(levels.currentXP());
  ShowLevel(levelValue_);
  ShowXP(levels.currentXP());
  SetBar(AtMax() ? 1.0f : xpValue_ / static_cast<float>(Threshold()));
}

void PlayerLevelHUD::OnSetDelay() { animationDelay_ = XPAnimationDelay; }

void PlayerLevelHUD::OnLevelUp() {
  // Only the sound needs the audio controller; the banner and the reset happen without it.
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("trumpet", true);
  if (eng::GameObject* banner = LevelUpContainer.Get()) {
    eng::Tween::Cancel(banner);
    banner->SetActive(true);
    if (auto* group = banner->GetComponent<eng::CanvasGroup>()) {
      group->alpha = 0.0f;
      eng::Ref<eng::GameObject> keep(banner);
      group->TweenAlpha(1.0f, kBannerFade).setOnComplete([keep] {
        eng::GameObject* b = keep.Get();
        auto* g = b ? b->GetComponent<eng::CanvasGroup>() : nullptr;
        if (!g) return;
        g->TweenAlpha(0.0f, kBannerFade).setDelay(kBannerHold).setOnComplete([keep] {
          if (eng::GameObject* done = keep.Get()) done->SetActive(false);
        });
      });
    }
    banner->transform()->localScale = eng::Vec3(containerScale_.x, 0.0f, containerScale_.z);
    eng::Tween::Scale(banner, containerScale_, kBannerFade).setEase(eng::Ease::OutBack);
  }
  xpValue_ = 0.0f;
  animationDelay_ = XPAnimationDelay;
  ShowXP(0);
}

void PlayerLevelHUD::Update() {
  const float dt = eng::Time::deltaTime;
  if (animationDelay_ > 0.0f) {
    animationDelay_ -= dt;
    return;
  }
  const PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
  if (levelValue_ < levels.level()) {
    float bar = sliderValue_ + dt;  // a full bar in a second
    if (bar >= 1.0f) {
      bar = AtMax() ? 1.0f : 0.0f;
      levelValue_ = levels.level();
      ShowLevel(levelValue_);
      if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip("success", true);
      if (eng::GameObject* icon = LevelIcon.Get()) {
        eng::Tween::Cancel(icon);
        eng::Ref<eng::GameObject> keep(icon);
        eng::Tween::Scale(icon, eng::Vec3(1.5f), kIconGrow).setOnComplete([keep] {
          if (eng::GameObject* i = keep.Get()) eng::Tween::Scale(i, eng::Vec3(1.0f), kIconSettle).setEase(eng::Ease::InBack);
        });
      }
    }
    SetBar(bar);
    return;
  }
  const float target = static_cast<float>(levels.currentXP());
  if (xpValue_ >= target) return;
  xpValue_ += dt * XPAnimationSpeed;
  if (xpValue_ >= target) {
    xpValue_ = target;
    ShowLevel(levelValue_);
  }
  ShowXP(static_cast<int>(xpValue_));
  SetBar(AtMax() ? 1.0f : xpValue_ / static_cast<float>(Threshold()));
}

void PlayerLevelHUD::ShowLevel(int level) {
  if (level == shownLevel_) return;
  shownLevel_ = level;
  if (eng::Text* text = LevelText.Get()) text->text = std::to_string(level + 1);
}

void PlayerLevelHUD::ShowXP(int xp) {
  const int threshold = AtMax() ? 0 : Threshold();
  if (xp == shownXP_ && threshold == shownThreshold_) return;
  shownXP_ = xp;
  shownThreshold_ = threshold;
  eng::Text* text = XPText.Get();
  if (!text) return;
  if (threshold <= 0) {
    text->text = kMaxText;
  } else {
    text->text = std::to_string(xp) + "/" + std::to_string(threshold);
  }
}

void PlayerLevelHUD::SetBar(float value) {
  sliderValue_ = value;
  if (eng::Slider* slider = Slider.Get()) slider->SetValueWithoutNotify(value);
}

}  // namespace game

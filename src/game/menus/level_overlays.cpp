#include "game/menus/level_overlays.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/combat/level_screens.h"
#include "game/data/vfx_config.h"
#include "game/presentation/audio_controller.h"

namespace game {

namespace {

// The close is measured from Display(), so a display delay eats into the time shown. A close
// from elsewhere cancels it, so it cannot cut short the next display.
eng::TweenHandle ScheduleClose(GamePanelBase* panel, eng::GameObject* owner, float after) {
  return eng::Tween::DelayedCall(owner, after, [panel] { panel->Close(); });
}

// Each win has its fanfare: a short one for a wave, the full one for the level.
void PlayFanfare(const char* id) {
  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(id, false);
}

}  // namespace

void WaveCompleteOverlay::InitPanel() { LevelScreens::Register(LevelScreen::WaveComplete, this, this); }

void WaveCompleteOverlay::DisplayInternal() {
  closeCall_ = ScheduleClose(this, gameObject(), OverlayTime);
  PlayFanfare(kFanfare);
}

void WaveCompleteOverlay::CloseInternal() { eng::Tween::Cancel(closeCall_); }

void LevelCompleteOverlay::InitPanel() { LevelScreens::Register(LevelScreen::LevelComplete, this, this); }

void LevelCompleteOverlay::DisplayInternal() {
  closeCall_ = ScheduleClose(this, gameObject(), OverlayTime);
  PlayFanfare(kFanfare);
  eng::GameObject* container = Container.Get();
  VFXConfig* vfx = VFXConfig::Instance();
  if (!container || !vfx) return;
  if (eng::GameObject* effect = vfx->Spawn(kUnlockVFX, container->transform()->position())) {
    effect->transform()->SetParent(container->transform(), true);
    VFX = effect;
  }
}

void LevelCompleteOverlay::CloseInternal() { eng::Tween::Cancel(closeCall_); }

void LevelCompleteOverlay::OnDisable() {
  if (eng::GameObject* effect = VFX.Get()) effect->SetActive(false);
  VFX = nullptr;
}

}  // namespace game

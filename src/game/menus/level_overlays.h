// The two short overlays of a combat level: one after a cleared wave, one when the level is won.
// Each shows for OverlayTime seconds from Display() and then closes itself; the level controller
// waits for them through the open-panel registry. They register themselves as the level's
// wave-complete and level-complete screens.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/presentation/game_panel_controller.h"

namespace game {

class WaveCompleteOverlay : public GamePanelController<WaveCompleteOverlay> {
 public:
  static constexpr const char* kFanfare = "wave_win";
  // Designer-set; must be above DisplayDelayTime, or the overlay would try to close before it opens.
  float OverlayTime = 1.2f;

 protected:
  void InitPanel() override;
  void DisplayInternal() override;
  void CloseInternal() override;

 private:
  eng::TweenHandle closeCall_;
};

class LevelCompleteOverlay : public GamePanelController<LevelCompleteOverlay> {
 public:
  static constexpr const char* kUnlockVFX = "ui_unlock";
  static constexpr const char* kFanfare = "trumpet";

  float OverlayTime = 1.2f;  // designer-set, as above
  // The celebration effect spawned by the last display, while it lives.
  eng::Ref<eng::GameObject> VFX;

  void OnDisable() override;

 protected:
  void InitPanel() override;
  void DisplayInternal() override;
  void CloseInternal() override;

 private:
  eng::TweenHandle closeCall_;
};

}  // namespace game

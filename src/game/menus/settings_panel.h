// SettingsPanel: the full-screen settings of the game: music, sound effects and vibration
// switches, and erasing all progress. Opened by its HUD button, closed by its close button.
//
// The switches set a volume to exactly 0 or 1 (stored as "music" and "volume") and vibration on
// or off ("vibration"). Erasing asks twice; the second "yes" withdraws data consent, erases the
// save store, writes the emptied store once, forbids every later save and quits, so the next
// start is a first start again: consent, then the intro.
#pragma once

#include <utility>

#include "engine/core/ref.h"
#include "game/presentation/game_panel_controller.h"

namespace eng {
class Button;
class Toggle;
}  // namespace eng

namespace game {

class SettingsPanel : public GamePanelController<SettingsPanel> {
 public:
  // Designer-set.
  eng::Ref<eng::Button> SettingsHUDButton;
  eng::Ref<eng::Button> SettingsCloseButton;
  eng::Ref<eng::Button> DeleteDataButton;
  eng::Ref<eng::Toggle> MusicToggle;
  eng::Ref<eng::Toggle> SoundEffectsToggle;
  eng::Ref<eng::Toggle> VibrationToggle;

  std::pair<float, float> audioVolumes{1.0f, 1.0f};  // (effects, music)

  void Start() override;
  void OnDestroy() override;

  void OnMusicChange(bool on);
  void OnSFXChange(bool on);
  void OnVibrationChange(bool on);
  // The first of the two questions before erasing.
  void OnDeleteData();
  // The second "yes": erase and quit.
  void OnDeleteComfirm();

 protected:
  void InitPanel() override;

 private:
  void AskLastChance();
  void ApplyVolumes();
  void OnOpenButton() { Display(); }
  void OnCloseButton() { Close(); }
};

}  // namespace game

#include "game/menus/settings_panel.h"

#include "engine/core/math.h"
#include "engine/platform/application.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/data/data_loader.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/game_settings.h"
#include "game/presentation/yes_no_panel.h"
#include "game/services/services.h"

namespace game {

namespace {

// The question texts; the English ones stand should their keys be missing.
std::string Text(const char* key, const char* english) { return DataLoader::Instance().GetLocalizedOr(key, english); }

// Picks the event by widget type at compile time: onValueChanged for a toggle, onClick for
// anything else. The handler's signature must fit that event. A widget that is not set is skipped,
// so a scene may leave some out.
template <class Widget, class Handler>
void Listen(const eng::Ref<Widget>& widget, Handler handler, SettingsPanel* panel) {
  if (Widget* w = widget.Get()) {
    if constexpr (std::is_same_v<Widget, eng::Toggle>) w->onValueChanged.Add(panel, handler);
    else w->onClick.Add(panel, handler);
  }
}

// Has to be called with the same widget and handler as Listen; a new pair added in InitPanel needs
// its counterpart in OnDestroy.
template <class Widget, class Handler>
void Unlisten(const eng::Ref<Widget>& widget, Handler handler, SettingsPanel* panel) {
  if (Widget* w = widget.Get()) {
    if constexpr (std::is_same_v<Widget, eng::Toggle>) w->onValueChanged.Remove(panel, handler);
    else w->onClick.Remove(panel, handler);
  }
}

}  // namespace

void SettingsPanel::InitPanel() {
  audioVolumes = AudioController::GetAudioVolumes();
  // Any volume above epsilon shows as on. A stored 0.4 therefore lights the switch, and the pair
  // keeps 0.4 until this switch is used; flipping the music switch passes the effects volume on
  // unchanged.
  if (eng::Toggle* sfx = SoundEffectsToggle.Get()) sfx->SetIsOn(audioVolumes.first > eng::kEpsilon);
  if (eng::Toggle* music = MusicToggle.Get()) music->SetIsOn(audioVolumes.second > eng::kEpsilon);
  const bool vibration = GameSettings::Vibration();
  GameSettings::ApplyStoredVibration();
  if (eng::Toggle* toggle = VibrationToggle.Get()) toggle->SetIsOn(vibration);

  // Only now, so that showing the stored states above changed nothing.
  Listen(MusicToggle, &SettingsPanel::OnMusicChange, this);
  Listen(SoundEffectsToggle, &SettingsPanel::OnSFXChange, this);
  Listen(VibrationToggle, &SettingsPanel::OnVibrationChange, this);
  Listen(SettingsHUDButton, &SettingsPanel::OnOpenButton, this);
  Listen(SettingsCloseButton, &SettingsPanel::OnCloseButton, this);
  Listen(DeleteDataButton, &SettingsPanel::OnDeleteData, this);
  // The panel ends its set-up closed and waits for the HUD button.
  Close();
}

void SettingsPanel::Start() {
  if (AudioController* audio = AudioController::Instance()) audio->InitAudioVolumes();
}

void SettingsPanel::OnDestroy() {
  GamePanelController<SettingsPanel>::OnDestroy();
  Unlisten(MusicToggle, &SettingsPanel::OnMusicChange, this);
  Unlisten(SoundEffectsToggle, &SettingsPanel::OnSFXChange, this);
  Unlisten(VibrationToggle, &SettingsPanel::OnVibrationChange, this);
  Unlisten(SettingsHUDButton, &SettingsPanel::OnOpenButton, this);
  Unlisten(SettingsCloseButton, &SettingsPanel::OnCloseButton, this);
  Unlisten(DeleteDataButton, &SettingsPanel::OnDeleteData, this);
}

// With a controller in the scene it receives both volumes; otherwise they go straight to the
// database under the controller's own keys. The pair must be up to date before the call, since
// both halves are written even when one changed.
void SettingsPanel::ApplyVolumes() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->SetAudioVolume(audioVolumes.first, audioVolumes.second);
    return;
  }
  // A scene without sound still keeps the choice.
  Database& db = Database::Instance();
  db.SetData(AudioController::DB_VOLUME_SLIDER, audioVolumes.first, true);
  db.SetData(AudioController::DB_MUSIC_SLIDER, audioVolumes.second, true);
}

void SettingsPanel::OnMusicChange(bool on) {
  // A switch knows only full and silent, so turning it off and on again replaces a stored 0.4 with
  // 1.0.
  audioVolumes.second = on ? 1.0f : 0.0f;
  ApplyVolumes();
}

void SettingsPanel::OnSFXChange(bool on) {
  audioVolumes.first = on ? 1.0f : 0.0f;
  ApplyVolumes();
}

void SettingsPanel::OnVibrationChange(bool on) { GameSettings::SetVibration(on); }

void SettingsPanel::OnDeleteData() {
  YesNoPanel* ask = YesNoPanel::Instance();
  if (!ask) return;
  // The answer may come after this panel is gone. The callbacks hold a Ref and look the panel up
  // again each time, where a captured this could dangle.
  eng::Ref<SettingsPanel> self(this);
  ask->Show(Text("Settings.Reset.Title", "Are you sure?"),
            Text("Settings.Reset.Text", "Your save file will be deleted and the progress reset!"),
            [self] {
              // A frame later: the panel clears this answer's callback after running it, which
              // would take the next question's "yes" with it.
              SettingsPanel* panel = self.Get();
              if (!panel) return;
              eng::Tween::DelayedCall(panel->gameObject(), 0.0f, [self] {
                if (SettingsPanel* p = self.Get()) p->AskLastChance();
              });
            },
            nullptr);
}

void SettingsPanel::AskLastChance() {
  YesNoPanel* ask = YesNoPanel::Instance();
  if (!ask) return;
  eng::Ref<SettingsPanel> self(this);
  ask->Show(Text("Settings.Reset.LastTitle", "Last Chance!"),
            Text("Settings.Reset.LastText", "Do you want all your progress reset ?"),
            [self] {
              if (SettingsPanel* panel = self.Get()) panel->OnDeleteComfirm();
            },
            nullptr);
}

// The order matters. The reset comes before the save, so that the save follows an emptied store,
// and the save comes before SetSave(false), which would otherwise forbid it too. Quitting comes
// last, once nothing is left to write.
void SettingsPanel::OnDeleteComfirm() {
  Services::Ads().SetConsent(false);
  Services::Analytics().SetConsent(false);
  Database::Instance().ForceResetSave();
  PlayerData::Save();
  // Nothing may write the old values still in memory back: not the pause or quit saves, not a
  // scene change before the quit happens.
  PlayerData::SetSave(false);
  eng::Application::Quit();
}

}  // namespace game

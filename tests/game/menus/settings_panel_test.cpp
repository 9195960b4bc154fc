// The settings panel as the game builds it: the switches reach the mixer, the save store and the
// haptics service, the stored choices hold again at the next start, and either "no" to the erase
// questions leaves everything as it was.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "content/scenes/dialog_panels.h"
#include "content/scenes/scene_kit.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"
#include "engine/platform/haptics.h"
#include "engine/platform/startup.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/menus/settings_panel.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/game_settings.h"
#include "game/presentation/yes_no_panel.h"

namespace {

using namespace game;

// Runs the settings panel in scenes put together by the game's own content builders and reads the
// results outside the panel: mixer levels, stored values and the haptics switch. One test turns
// everything off, then imitates a new process by saving, restarting and running the start-up
// hooks, and looks again in a scene without the panel and in one with it. The other answers "no"
// at each of the two erase questions and checks that progress is still there.
float Mixer(const char* parameter) {
  // The starting value is neither of the levels the tests expect, 0 and -80 dB, so a parameter
  // that is not filled in cannot pass for one.
  float db = 1234.0f;
  eng::AudioMixer::Get().GetFloat(parameter, db);
  return db;
}

class Settings : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Haptics::enabled = true;
  }
  void TearDown() override {
    SaveTest::TearDown();
    // The haptics switch and history are statics that outlive a test, so vibration turned off here
    // would otherwise carry over into later tests.
    eng::Haptics::enabled = true;
    eng::Haptics::ClearHistory();
  }

  // A scene as the game builds it, with or without the settings and the other panels.
  static SettingsPanel* BuildScene(bool withPanels) {
    {
      eng::ConstructionScope scope;
      content::AddSceneAssets();
      eng::Canvas* canvas = content::AddSceneCanvas();
      if (withPanels) content::AddDialogPanels(canvas->transform(), content::SettingsButtonCorner::TopLeft);
    }
    // The inner block ends the construction scope first; the frame then runs on a finished scene.
    Step();
    return withPanels ? SettingsPanel::Instance() : nullptr;
  }
  // What a new process starts with: the saved state and the start-up hooks, then a scene.
  static void NextStart() {
    // The order matters. Saving comes before the restart, or the choices would be lost. Vibration
    // is switched on again before the hooks run, so finding it off afterwards proves that a hook
    // read the stored choice.
    PlayerData::Save();
    Restart();
    eng::Runtime::Get().Reset();
    eng::Haptics::enabled = true;
    eng::Startup::RunAll();
  }
};

TEST_F(Settings, SwitchesReachTheMixerAndTheHapticsAndHoldAtTheNextStart) {
  SettingsPanel* panel = BuildScene(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->IsOpen());
  for (eng::Toggle* toggle : {panel->MusicToggle.Get(), panel->SoundEffectsToggle.Get(), panel->VibrationToggle.Get()})
    EXPECT_TRUE(toggle->isOn()) << "everything is on in a new game";
  panel->SettingsHUDButton->Press();
  // These frames cover the time the panel needs to appear, as it is not open straight after the
  // press.
  Step(40);
  EXPECT_TRUE(panel->IsOpen());

  panel->MusicToggle->SetIsOn(false);
  // The default of 1 is the opposite of what is expected, so a value that was never stored would
  // fail the check.
  EXPECT_EQ(Database::Instance().GetData(AudioController::DB_MUSIC_SLIDER, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mixer(AudioController::AUDIO_MIXER_BACKGROUND_VOLUME), -80.0f);
  EXPECT_FLOAT_EQ(Mixer(AudioController::AUDIO_MIXER_SFX_VOLUME), 0.0f) << "the other volume is untouched";
  panel->MusicToggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(Mixer(AudioController::AUDIO_MIXER_BACKGROUND_VOLUME), 0.0f);

  panel->SoundEffectsToggle->SetIsOn(false);
  // Music was switched on again above, so it is turned off once more: both volumes have to be
  // muted when the next start saves.
  panel->MusicToggle->SetIsOn(false);
  EXPECT_EQ(Database::Instance().GetData(AudioController::DB_VOLUME_SLIDER, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mixer(AudioController::AUDIO_MIXER_SFX_VOLUME), -80.0f);

  panel->VibrationToggle->SetIsOn(false);
  EXPECT_FALSE(eng::Haptics::enabled);
  // Clearing first means that the empty history below speaks for this one pulse only.
  eng::Haptics::ClearHistory();
  eng::Haptics::Pulse(eng::HapticPulse::Heavy);
  EXPECT_TRUE(eng::Haptics::history().empty()) << "no pulses with vibration off";
  panel->SettingsCloseButton->Press();
  EXPECT_FALSE(panel->IsOpen());

  // The next start: a muted game stays muted in a scene without the panel, and vibration stays
  // off from the start-up on.
  NextStart();
  EXPECT_FALSE(eng::Haptics::enabled);
  // Both volumes are forced to full after the start-up hooks. The -80 dB found later must then
  // come from building the scene, not from a level left over from before.
  eng::AudioMixer::Get().SetFloat(AudioController::AUDIO_MIXER_BACKGROUND_VOLUME, 0.0f);
  eng::AudioMixer::Get().SetFloat(AudioController::AUDIO_MIXER_SFX_VOLUME, 0.0f);
  BuildScene(false);
  EXPECT_FLOAT_EQ(Mixer(AudioController::AUDIO_MIXER_BACKGROUND_VOLUME), -80.0f);
  EXPECT_FLOAT_EQ(Mixer(AudioController::AUDIO_MIXER_SFX_VOLUME), -80.0f);

  // The scene without the panel is cleared away, so the toggles below are read from a freshly
  // built panel.
  eng::Runtime::Get().Reset();
  panel = BuildScene(true);
  EXPECT_FALSE(panel->MusicToggle->isOn());
  EXPECT_FALSE(panel->SoundEffectsToggle->isOn());
  EXPECT_FALSE(panel->VibrationToggle->isOn());
  EXPECT_EQ(Database::Instance().GetData(AudioController::DB_MUSIC_SLIDER, 1.0f), 0.0f)
      << "showing the stored states wrote nothing back";
}

TEST_F(Settings, NoToEitherEraseQuestionLeavesEverything) {
  // The balance is saved before any question is asked, so the last checks can tell kept progress
  // from erased progress both in memory and in the store.
  PlayerData::EarnSC(500);
  PlayerData::Save();
  SettingsPanel* panel = BuildScene(true);
  YesNoPanel* ask = YesNoPanel::Instance();
  ASSERT_NE(ask, nullptr);
  panel->Display();
  Step(40);
  // The first pass refuses at once; the second says yes and then refuses the second question. Both
  // use the same panel, so a refusal must also leave the delete button working.
  for (int answeredYes = 0; answeredYes < 2; ++answeredYes) {
    SCOPED_TRACE(answeredYes ? "no to the second question" : "no to the first question");
    panel->DeleteDataButton->Press();
    ASSERT_TRUE(ask->IsShowing());
    if (answeredYes) {
      ask->YesButton->Press();
      EXPECT_FALSE(ask->IsShowing());
      Step();
      ASSERT_TRUE(ask->IsShowing()) << "the second question comes a frame later";
      EXPECT_EQ(ask->Title->text, "Last Chance!");
      EXPECT_EQ(ask->Description->text, "Do you want all your progress reset ?");
    } else {
      EXPECT_EQ(ask->Title->text, "Are you sure?");
      EXPECT_EQ(ask->Description->text, "Your save file will be deleted and the progress reset!");
    }
    ask->NoButton->Press();
    // The second question comes a frame after a yes, so a few frames are given here for one that
    // wrongly follows a no to turn up.
    Step(3);
    EXPECT_FALSE(ask->IsShowing());
    EXPECT_TRUE(eng::Runtime::Get().running());
    EXPECT_EQ(PlayerData::scWallet(), 500);
    EXPECT_TRUE(Database::Instance().IsPersisted(PlayerData::SC_WALLET_KEY));
  }
}

}  // namespace

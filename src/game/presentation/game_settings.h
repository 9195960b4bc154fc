// The player's vibration setting: kept in the save store ("vibration", on unless switched off)
// and applied to the haptics service. The start-up hook applies it before the first scene, so
// haptic pulses stay off from the first frame of a game whose player turned them off, whether or
// not a scene has a settings panel. (The volumes are applied by each scene's audio controller.)
#pragma once

namespace game {

class GameSettings {
 public:
  static constexpr const char* VIBRATION_KEY = "vibration";

  static bool Vibration();
  // Switches the haptics service to the stored setting.
  static void ApplyStoredVibration();
  // Switches the haptics service and stores the setting (persisted at the next save).
  static void SetVibration(bool on);
};

}  // namespace game

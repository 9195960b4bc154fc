// GamePlaytimeController: total time played with the application in focus, kept in the save
// store under "savefile_playtime". The stored value only grows, except through ResetPlaytime().
#pragma once

#include <cstdint>

#include "game/core/singleton.h"

namespace game {

class GamePlaytimeController : public Singleton<GamePlaytimeController> {
 public:
  static constexpr const char* PLAYTIME_KEY = "savefile_playtime";
  // Play time kept by older builds in the preference store; moved into the save store once.
  static constexpr const char* LEGACY_SESSION_KEY = "SessionTimeSeconds";

  float PlayTime = 0.0f;

  void Initialize() override;

  // Adds the unscaled frame time while the application has input focus. Called every frame.
  void Update();
  int64_t PlayTimeSec() const { return static_cast<int64_t>(PlayTime); }
  // Stores PlayTime when it is greater than the stored value (persisted).
  void Save();
  void ResetPlaytime();
  void SyncPlaytime();
};

}  // namespace game

// PlayerData: the coin wallet with its change notification, the last played scene, the gate that
// allows or forbids writing the save store, and the play-time counters that pace advertisements.
// Everything is static and loads from the save store on first use.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/event.h"

namespace game {

// The pacing thresholds of GameConfig, in seconds.
struct AdPacing {
  float StartAdFreeGameplayTime = 300.0f;
  float SessionAdFreeGameplayTime = 300.0f;
  float AdFreeGameplayInterval = 60.0f;
};

class PlayerData {
 public:
  static constexpr const char* SC_WALLET_KEY = "sc_wallet";
  static constexpr const char* LAST_PLAYED_SCENE = "last_played_scene";
  static constexpr const char* AD_FREE_TIME = "ad_free_time";
  // The wallet holds 0 to MAX_SC coins: a loaded value is brought into that range, and every earn
  // stops at its ends, so an edited or damaged save can neither overflow the wallet nor leave it
  // negative. About a million times what the whole campaign pays, and exact in a double.
  static constexpr int64_t MAX_SC = 999'999'999'999'999;

  // Called with the new wallet value after every EarnSC and every successful SpendSC.
  static inline eng::Event<int64_t> onSCWalletChange;

  // Where the game configuration's pacing values come from; the configuration layer sets it.
  // Null, or a source that returns null, means no configuration is available.
  static inline const AdPacing* (*gameConfig)() = nullptr;

  static int64_t scWallet();
  static const std::string& sceneLevelId();
  static bool canSave();
  static float adFreeGameplayTime();
  static float adFreeSessionTime();
  static float adFreeGameplayInterval();

  // Adds `value` (a negative one takes coins away), the result held to [0, MAX_SC].
  static void EarnSC(int64_t value);
  static bool HasSC(int64_t value);
  // Refuses (false, no change, no notification) when the wallet holds less than `value`.
  static bool SpendSC(int64_t value);

  // Records the scene as the last played one and saves (when saving is allowed).
  static void SetLevelId(const std::string& id);
  static std::string GetLastPlayedScene();

  // ForceWriteSave() while saving is allowed; nothing otherwise.
  static void Save();
  static void SetSave(bool save);

  // Adds the frame time to all three counters. Called every frame.
  static void AddToAdFreeGameTime(float t);
  static void ResetAdFreeInterval();
  static void ResetAdFreeSessionTime();
  static void ResetAdFreeGameplay();
  static bool CanEnableAds();
  static bool CanShowAds();

  // Forgets everything loaded, so that the next use loads again (a restart, in tests).
  static void ResetForTesting();

 private:
  struct State {
    bool loaded = false;
    int64_t scWallet = 0;
    std::string sceneLevelId;
    bool canSave = true;
    float adFreeGameplayTime = 0.0f;
    float adFreeSessionTime = 0.0f;
    float adFreeGameplayInterval = 0.0f;
  };
  static State& Loaded();
  static State state_;
};

}  // namespace game

#include "game/core/player_data.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "game/core/database.h"

namespace game {

namespace {
const std::string kWalletKey = PlayerData::SC_WALLET_KEY;
const std::string kAdFreeKey = PlayerData::AD_FREE_TIME;
const std::string kLastSceneKey = PlayerData::LAST_PLAYED_SCENE;

const AdPacing* Pacing() { return PlayerData::gameConfig ? PlayerData::gameConfig() : nullptr; }

// wallet + value held to [0, MAX_SC], for a wallet already in that range, without overflowing.
int64_t Earned(int64_t wallet, int64_t value) {
  if (value >= 0) return value >= PlayerData::MAX_SC - wallet ? PlayerData::MAX_SC : wallet + value;
  return value <= -wallet ? 0 : wallet + value;
}
}  // namespace

PlayerData::State PlayerData::state_;

PlayerData::State& PlayerData::Loaded() {
  if (!state_.loaded) {
    state_.loaded = true;
    state_.canSave = true;
    auto& db = Database::Instance();
    const int64_t stored = db.GetData(kWalletKey, int64_t{0});
    state_.scWallet = std::clamp(stored, int64_t{0}, MAX_SC);
    if (state_.scWallet != stored) {
      eng::Log::Error("PlayerData: the save's wallet of " + std::to_string(stored) + " coins is out of range; it holds " +
                      std::to_string(state_.scWallet) + " now");
      db.SetData(kWalletKey, state_.scWallet, true);
    }
    state_.adFreeGameplayTime = db.GetData(kAdFreeKey, 0.0f);
    state_.sceneLevelId = GetLastPlayedScene();
  }
  return state_;
}

void PlayerData::ResetForTesting() {
  state_ = State();
  onSCWalletChange.Clear();
}

int64_t PlayerData::scWallet() { return Loaded().scWallet; }
const std::string& PlayerData::sceneLevelId() { return Loaded().sceneLevelId; }
bool PlayerData::canSave() { return Loaded().canSave; }
float PlayerData::adFreeGameplayTime() { return Loaded().adFreeGameplayTime; }
float PlayerData::adFreeSessionTime() { return Loaded().adFreeSessionTime; }
float PlayerData::adFreeGameplayInterval() { return Loaded().adFreeGameplayInterval; }

void PlayerData::EarnSC(int64_t value) {
  State& s = Loaded();
  s.scWallet = Earned(s.scWallet, value);
  Database::Instance().SetData(kWalletKey, s.scWallet, true);
  onSCWalletChange.Invoke(s.scWallet);
}

bool PlayerData::HasSC(int64_t value) { return Loaded().scWallet >= value; }

bool PlayerData::SpendSC(int64_t value) {
  if (!HasSC(value)) return false;
  State& s = Loaded();
  s.scWallet -= value;
  if (s.scWallet < 0) s.scWallet = 0;
  Database::Instance().SetData(kWalletKey, s.scWallet, true);
  onSCWalletChange.Invoke(s.scWallet);
  return true;
}

// With saving off, the id changes in memory only and the stored scene stays as it was. The value
// is set before Save() so that the forced write includes it.
void PlayerData::SetLevelId(const std::string& id) {
  State& s = Loaded();
  s.sceneLevelId = id;
  if (s.canSave) {
    Database::Instance().SetData(kLastSceneKey, id, true);
    Save();
  }
}

std::string PlayerData::GetLastPlayedScene() { return Database::Instance().GetData(kLastSceneKey, std::string()); }

void PlayerData::Save() {
  if (Loaded().canSave) Database::Instance().ForceWriteSave();
}

// The first load sets canSave to true, so it must happen before the flag is changed; a false
// written straight to state_ could be overwritten by a later load.
void PlayerData::SetSave(bool save) { Loaded().canSave = save; }

void PlayerData::AddToAdFreeGameTime(float t) {
  State& s = Loaded();
  s.adFreeGameplayTime += t;
  s.adFreeSessionTime += t;
  s.adFreeGameplayInterval += t;
  Database::Instance().SetData(kAdFreeKey, s.adFreeGameplayTime, true);
}

void PlayerData::ResetAdFreeInterval() { Loaded().adFreeGameplayInterval = 0.0f; }
void PlayerData::ResetAdFreeSessionTime() { Loaded().adFreeSessionTime = 0.0f; }
void PlayerData::ResetAdFreeGameplay() {
  // The persisted counter: the next save must not bring the old value back after a restart.
  Loaded().adFreeGameplayTime = 0.0f;
  Database::Instance().SetData(kAdFreeKey, 0.0f, true);
}

bool PlayerData::CanEnableAds() {
  const AdPacing* config = Pacing();
  if (!config) return true;
  return Loaded().adFreeGameplayTime > config->StartAdFreeGameplayTime;
}

// All three limits must be strictly exceeded. With the AdPacing defaults, a total of 301 s, a
// session of 301 s and an interval of 60 s still gives false; an interval of 61 s gives true.
// Without a configuration the answer is true.
bool PlayerData::CanShowAds() {
  if (!CanEnableAds()) return false;
  const AdPacing* config = Pacing();
  if (!config) return true;
  const State& s = Loaded();
  return s.adFreeGameplayInterval > config->AdFreeGameplayInterval && s.adFreeSessionTime > config->SessionAdFreeGameplayTime;
}

}  // namespace game

/*
 * Counts focused play time in memory and exchanges it with the save store. Initialize first takes
 * over a legacy preference value, if there is one, then reads the stored total; Update adds to
 * PlayTime, and Database::ForceWriteSave calls Save before it serialises.
 */
#include "game/core/game_playtime_controller.h"

#include <charconv>
#include <string>

#include "engine/core/time.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "game/core/database.h"

namespace game {

namespace {

// A float in the invariant culture, in any number style: white space around it, a sign,
// thousands separators and an exponent are accepted.
bool ParseInvariantFloat(const std::string& raw, float& out) {
  std::string s;
  s.reserve(raw.size());
  // Commas are dropped wherever they stand: "1,234.5" reads as 1234.5, and "12,5" as 125.
  for (char c : raw)
    if (c != ',') s += c;
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) return false;
  s = s.substr(b, e - b + 1);
  // from_chars accepts a leading minus but not a plus.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  float v = 0.0f;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

}  // namespace

void GamePlaytimeController::Initialize() {
  if (eng::Preferences::HasKey(LEGACY_SESSION_KEY)) {
    float legacy = 0.0f;
    if (ParseInvariantFloat(eng::Preferences::GetString(LEGACY_SESSION_KEY, "0"), legacy) && legacy > 0.0f)
      Database::Instance().SetData(PLAYTIME_KEY, legacy, true);
    // The key goes even when its value was unreadable or not positive, so the takeover is not
    // repeated.
    eng::Preferences::DeleteKey(LEGACY_SESSION_KEY);
    eng::Preferences::Save();
  }
  PlayTime = Database::Instance().GetData(PLAYTIME_KEY, 0.0f);
}

void GamePlaytimeController::Update() {
  if (eng::Application::isFocused) PlayTime += eng::Time::unscaledDeltaTime;
}

void GamePlaytimeController::Save() {
  auto& db = Database::Instance();
  if (PlayTime > db.GetData(PLAYTIME_KEY, 0.0f)) db.SetData(PLAYTIME_KEY, PlayTime, true);
}

void GamePlaytimeController::ResetPlaytime() {
  PlayTime = 0.0f;
  Database::Instance().SetData(PLAYTIME_KEY, 0.0f, true);
}

// Takes the stored total even when it is lower, dropping time counted since the last Save.
void GamePlaytimeController::SyncPlaytime() { PlayTime = Database::Instance().GetData(PLAYTIME_KEY, 0.0f); }

}  // namespace game

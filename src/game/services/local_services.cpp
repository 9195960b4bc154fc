#include "game/services/local_services.h"

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "game/core/database.h"

namespace game {

// Reads as false until a choice has been stored.
bool LocalAdvertisingService::HasConsent() const { return Database::Instance().GetData(CONSENT_KEY, false); }

void LocalAdvertisingService::SetConsent(bool given) { Database::Instance().SetData(CONSENT_KEY, given, true); }

// The callback is dropped without being called, so callers must not wait for it.
void LocalAdvertisingService::ShowRewardedVideo(const std::string& placementId, std::function<void(bool)>) {
  eng::Log::Warning("No rewarded video is available for placement " + placementId);
}

std::string LocalAnalyticsService::FilePath() { return eng::Application::persistentDataPath() + "/" + FILE_NAME; }

std::string LocalAnalyticsService::EventLine(const std::string& name, const Params& params) {
  // The ordered type keeps insertion order: event, time, params.
  nlohmann::ordered_json line;
  line["event"] = name;
  line["time"] = static_cast<int64_t>(std::time(nullptr));
  // Starts as an object so that an event without parameters writes {} and not null. A repeated key
  // keeps its last value.
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params) p[key] = value;
  line["params"] = std::move(p);
  // Replace invalid UTF-8 rather than throw: an odd level name must not stop the game.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void LocalAnalyticsService::LogEvent(const std::string& name, const Params& params) {
  // Consent starts as false, and events logged before it is given are dropped, not queued.
  if (!consent_) return;
  std::string text = EventLine(name, params) + "\n";
  std::string path = FilePath();
  // Opened and closed for each event; binary mode keeps the line feed as a single byte on Windows
  // too.
  if (FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  } else {
    eng::Log::Warning("Cannot append to " + path);
  }
}

void LocalAttributionService::InitializeOrActivate() {
  if (!initialized_) initialized_ = true;
  // Counts the first call as well as later ones.
  ++activations_;
}

void LocalNotificationService::Initialize() { history_.push_back("initialize"); }

void LocalNotificationService::ScheduleNotifications() {
  history_.push_back("schedule");
  eng::Log::Info("Notifications: reminders scheduled");
}

void LocalNotificationService::ResetNotifications() {
  history_.push_back("reset");
  eng::Log::Info("Notifications: reminders cleared");
}

void LocalNotificationService::RequestPermission() {
  // The system asks the player once; later requests (one per level-up) change nothing.
  if (permissionRequested_) return;
  permissionRequested_ = true;
  history_.push_back("permission");
  eng::Log::Info("Notifications: permission requested");
}

}  // namespace game

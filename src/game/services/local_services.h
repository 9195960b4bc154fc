// Desktop implementations of the outside services: everything stays on the device.
#pragma once

#include <string>
#include <vector>

#include "game/services/services.h"

namespace game {

// Consent is asked once and kept in the save store; no video network exists on the desktop,
// so no rewarded video is ever available and callers do not offer one.
class LocalAdvertisingService final : public IAdvertisingService {
 public:
  static constexpr const char* CONSENT_KEY = "ads_consent_given";
  bool HasConsent() const override;
  void SetConsent(bool given) override;
  void Initialize() override { initialized_ = true; }
  bool IsRewardedVideoAvailable(const std::string&) const override { return false; }
  void ShowRewardedVideo(const std::string& placementId, std::function<void(bool)> done) override;
  bool initialized() const { return initialized_; }

 private:
  bool initialized_ = false;
};

// Appends each event as one JSON line to "analytics.log" in the data directory, only while
// consent is given.
class LocalAnalyticsService final : public IAnalyticsService {
 public:
  static constexpr const char* FILE_NAME = "analytics.log";
  void Initialize() override { initialized_ = true; }
  void SetConsent(bool given) override { consent_ = given; }
  void LogEvent(const std::string& name, const Params& params = {}) override;
  static std::string FilePath();
  // One event as its JSON line (without the line feed).
  static std::string EventLine(const std::string& name, const Params& params);

 private:
  bool initialized_ = false;
  bool consent_ = false;
};

class LocalAttributionService final : public IAttributionService {
 public:
  void InitializeOrActivate() override;
  int activations() const { return activations_; }

 private:
  bool initialized_ = false;
  int activations_ = 0;
};

// Records what a phone would schedule, and logs it.
class LocalNotificationService final : public INotificationService {
 public:
  void Initialize() override;
  void ScheduleNotifications() override;
  void ResetNotifications() override;
  void RequestPermission() override;
  const std::vector<std::string>& history() const { return history_; }

 private:
  std::vector<std::string> history_;
  bool permissionRequested_ = false;
};

}  // namespace game

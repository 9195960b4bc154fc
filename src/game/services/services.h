// The outside services the game calls: advertising with consent, analytics, attribution and
// local notifications. Each is an interface with a local implementation on the desktop; a phone
// build swaps in implementations over the platform SDKs behind the same calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class IAdvertisingService {
 public:
  virtual ~IAdvertisingService() = default;
  // Whether the player already accepted data consent (asked once by the consent panel).
  virtual bool HasConsent() const = 0;
  virtual void SetConsent(bool given) = 0;
  virtual void Initialize() = 0;
  // Rewarded videos by placement id; callers offer one only when it is available.
  virtual bool IsRewardedVideoAvailable(const std::string& placementId) const = 0;
  // Calls `done(completed)`; never calls it when no video is available.
  virtual void ShowRewardedVideo(const std::string& placementId, std::function<void(bool completed)> done) = 0;
};

class IAnalyticsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  virtual ~IAnalyticsService() = default;
  virtual void Initialize() = 0;
  virtual void SetConsent(bool given) = 0;
  virtual void LogEvent(const std::string& name, const Params& params = {}) = 0;
};

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  // Initialises the SDK on first call, activates it again on later ones.
  virtual void InitializeOrActivate() = 0;
};

class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual void Initialize() = 0;
  // Going to the background: schedule the reminders; coming back: clear them.
  virtual void ScheduleNotifications() = 0;
  virtual void ResetNotifications() = 0;
  virtual void RequestPermission() = 0;
};

// Where the game finds its services. Defaults to the local implementations.
class Services {
 public:
  static IAdvertisingService& Ads();
  static IAnalyticsService& Analytics();
  static IAttributionService& Attribution();
  static INotificationService& Notifications();

  // Tests and platform builds replace implementations; null restores the local one.
  static void SetAds(std::unique_ptr<IAdvertisingService> s);
  static void SetAnalytics(std::unique_ptr<IAnalyticsService> s);
  static void SetAttribution(std::unique_ptr<IAttributionService> s);
  static void SetNotifications(std::unique_ptr<INotificationService> s);
};

}  // namespace game

/*
 * Holds one replaceable implementation per service, created when first asked for and shared by the
 * getters and setters.
 */
#include "game/services/services.h"

#include "game/services/local_services.h"

namespace game {

namespace {
// Each pair of types has its own static slot, so a getter and its setter must name the same pair.
// An empty slot is refilled here, which is how setting null brings back a new local service with
// fresh state.
template <class Interface, class Local>
std::unique_ptr<Interface>& Slot() {
  static std::unique_ptr<Interface> slot;
  if (!slot) slot = std::make_unique<Local>();
  return slot;
}
}  // namespace

IAdvertisingService& Services::Ads() { return *Slot<IAdvertisingService, LocalAdvertisingService>(); }
IAnalyticsService& Services::Analytics() { return *Slot<IAnalyticsService, LocalAnalyticsService>(); }
IAttributionService& Services::Attribution() { return *Slot<IAttributionService, LocalAttributionService>(); }
INotificationService& Services::Notifications() { return *Slot<INotificationService, LocalNotificationService>(); }

// Replacing destroys the previous service, so references from Ads() must not be kept across this
// call.
void Services::SetAds(std::unique_ptr<IAdvertisingService> s) {
  Slot<IAdvertisingService, LocalAdvertisingService>() = std::move(s);
}
void Services::SetAnalytics(std::unique_ptr<IAnalyticsService> s) {
  Slot<IAnalyticsService, LocalAnalyticsService>() = std::move(s);
}
void Services::SetAttribution(std::unique_ptr<IAttributionService> s) {
  Slot<IAttributionService, LocalAttributionService>() = std::move(s);
}
void Services::SetNotifications(std::unique_ptr<INotificationService> s) {
  Slot<INotificationService, LocalNotificationService>() = std::move(s);
}

}  // namespace game

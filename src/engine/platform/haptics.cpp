#include "engine/platform/haptics.h"

#include "engine/core/log.h"

namespace eng {

bool Haptics::enabled = true;

namespace {
std::vector<HapticPulse>& History() {
  static std::vector<HapticPulse> h;
  return h;
}
}  // namespace

void Haptics::Pulse(HapticPulse pulse) {
  if (!enabled) return;
  static const char* kMessages[] = {"Haptic pulse: light", "Haptic pulse: medium", "Haptic pulse: heavy"};
  Log::Info(kMessages[static_cast<int>(pulse)]);
  auto& h = History();
  if (h.size() < 4096) h.push_back(pulse);  // a bounded record; a phone has no such list
}

const std::vector<HapticPulse>& Haptics::history() { return History(); }
void Haptics::ClearHistory() { History().clear(); }

}  // namespace eng

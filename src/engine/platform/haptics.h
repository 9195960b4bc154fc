// Haptic pulses with a global switch. On the desktop the pulses are recorded and logged
// instead of felt.
#pragma once

#include <vector>

namespace eng {

enum class HapticPulse { Light, Medium, Heavy };

class Haptics {
 public:
  static bool enabled;
  static void Pulse(HapticPulse pulse);
  // Pulses played since the last Clear (only those made while enabled).
  static const std::vector<HapticPulse>& history();
  static void ClearHistory();
};

}  // namespace eng

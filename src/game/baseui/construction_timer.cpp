#include "game/baseui/construction_timer.h"

#include <cmath>

#include "game/presentation/conversion_utils.h"

namespace game::ConstructionTimer {

int64_t RoundHalfEven(double seconds) {
  if (!std::isfinite(seconds)) return 0;
  const double whole = std::floor(seconds);
  const double rest = seconds - whole;
  int64_t n = static_cast<int64_t>(whole);
  if (rest > 0.5 || (rest == 0.5 && n % 2 != 0)) ++n;
  return n;
}

std::string Format(double remainingSeconds) {
  const int64_t n = RoundHalfEven(remainingSeconds);
  if (remainingSeconds < kShortBelow) return std::to_string(n) + "s";
  return ConversionUtils::ToDynamicTimer(static_cast<double>(n));
}

}  // namespace game::ConstructionTimer

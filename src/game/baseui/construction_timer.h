// The countdown of a running construction as the building panel writes it: under a minute
// "{0}s" with the whole seconds left, from a minute on the dynamic timer ("01m 30s", "02h 05m").
// The seconds are rounded to the nearest whole number with halves to even, so 59.5 s left reads
// "60s" and 0.5 s reads "0s".
#pragma once

#include <cstdint>
#include <string>

namespace game::ConstructionTimer {

inline constexpr float kShortBelow = 60.0f;

int64_t RoundHalfEven(double seconds);
std::string Format(double remainingSeconds);

}  // namespace game::ConstructionTimer

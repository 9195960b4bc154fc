// Number and time formats shown to the player: the short coin format ("1.23K", "4.5aa"), the
// four timer formats, and rounding to a multiple.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

class ConversionUtils {
 public:
  static constexpr int CharA = 'a';
  // Power of 1000 -> suffix. A 64-bit count never passes 1000^6, so the table covers every value.
  static const std::map<int, std::string>& PredefinedSuffixes();

  // The value divided by its largest power of 1000 (at most 6), cut down (never rounded up) to
  // maxFractionalDigits decimals, trailing zeros dropped, then the suffix: 1234 -> "1.23K".
  // Zero and negative values take no suffix.
  static std::string ToAA(int64_t value, int maxFractionalDigits = 2);

  // "HH:MM:SS" with the total hours (may pass 99).
  static std::string ToTimer(double seconds);
  // "1d 01h" from a day on, "02m 05s" below an hour, "01h 02m" otherwise.
  static std::string ToDynamicTimer(double seconds);
  // "MM:SS" with the minutes within the hour.
  static std::string ToShortTimer(double seconds);
  // The seconds in a numeric format, then "s": ToSecondsTimer(2.5, "F1") is "2.5s". Formats:
  // "F<n>" / "N<n>" (n decimals, N with thousands separators), "G" (shortest), or a pattern of
  // '0' (digit), '#' (optional digit), '.' and ',' such as "0.0#".
  static std::string ToSecondsTimer(double seconds, std::string_view formatSpecifier);

  // With both above 0, the nearest multiple of `multiple` (half a multiple rounds up);
  // otherwise `number` unchanged. The int form computes in float and truncates.
  static float MRound(float number, float multiple);
  static int MRound(int number, int multiple);

  // The number in one of the formats ToSecondsTimer takes.
  static std::string FormatNumber(double value, std::string_view formatSpecifier);
};

}  // namespace game

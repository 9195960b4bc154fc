#include "game/presentation/conversion_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

std::string TwoDigits(int64_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Whole seconds of a duration; a negative or invalid duration reads as zero so a countdown that
// overshoots never shows nonsense.
int64_t WholeSeconds(double seconds) {
  if (!(seconds > 0.0)) return 0;
  if (seconds > 9.0e15) return static_cast<int64_t>(9.0e15);
  return static_cast<int64_t>(std::floor(seconds));
}

struct Parts {
  int64_t days, hours, minutes, seconds;
};

Parts Split(double seconds) {
  int64_t s = WholeSeconds(seconds);
  return Parts{s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60};
}

// Inserts "," every three digits of the integer part of a plain decimal text.
std::string Group(const std::string& digits) {
  size_t start = (!digits.empty() && digits[0] == '-') ? 1 : 0;
  size_t end = digits.find('.');
  if (end == std::string::npos) end = digits.size();
  std::string out = digits.substr(0, start);
  for (size_t i = start; i < end; ++i) {
    out += digits[i];
    size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out += digits.substr(end);
  return out;
}

// The most decimals a format may ask for; more would only show binary noise.
constexpr int kMaxDecimals = 99;

// Rounds halves away from zero, as the numeric formats these imitate do: printf would round an
// exact half (2.5, 0.125) to even. printf's digits are exact, and a value that is not a half
// differs from one within 2 * decimals + 17 digits, so the extra digits printed decide it.
std::string Fixed(double value, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  char buf[320 + 2 * kMaxDecimals + 24];  // up to 309 integer digits, sign and point
  std::snprintf(buf, sizeof buf, "%.*f", 2 * decimals + 20, value);
  std::string text = buf;
  const size_t point = text.find('.');
  const bool up = text[point + 1 + static_cast<size_t>(decimals)] >= '5';
  text.resize(decimals > 0 ? point + 1 + static_cast<size_t>(decimals) : point);
  if (!up) return text;
  const size_t first = text[0] == '-' ? 1 : 0;
  size_t i = text.size();
  while (i > first) {
    --i;
    if (text[i] == '.') continue;
    if (text[i] != '9') {
      ++text[i];
      return text;
    }
    text[i] = '0';
  }
  text.insert(text.begin() + static_cast<std::ptrdiff_t>(first), '1');
  return text;
}

// A pattern such as "0.0#", "#,##0.00" or "00": '0' is a digit always shown, '#' a digit shown
// when significant; characters before the first and after the last placeholder are kept.
std::string Custom(double value, std::string_view pattern) {
  size_t first = pattern.find_first_of("0#.,");
  size_t last = pattern.find_last_of("0#.,");
  if (first == std::string_view::npos) return std::string(pattern);
  std::string_view prefix = pattern.substr(0, first), suffix = pattern.substr(last + 1);
  std::string_view body = pattern.substr(first, last - first + 1);
  size_t dot = body.find('.');
  std::string_view intPart = body.substr(0, dot);
  std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : body.substr(dot + 1);
  int minInt = 0, minFrac = 0, maxFrac = 0;
  bool grouping = intPart.find(',') != std::string_view::npos;
  for (char c : intPart) minInt += c == '0';
  for (char c : fracPart) {
    if (c == '0') minFrac = ++maxFrac;
    else if (c == '#') ++maxFrac;
  }
  std::string text = Fixed(value, maxFrac);
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  size_t point = text.find('.');
  std::string whole = text.substr(0, point);
  std::string frac = point == std::string::npos ? std::string() : text.substr(point + 1);
  while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
  if (whole == "0" && minInt == 0) whole.clear();
  while (static_cast<int>(whole.size()) < minInt) whole.insert(whole.begin(), '0');
  if (grouping) whole = Group(whole);
  std::string number = whole + (frac.empty() ? "" : "." + frac);
  bool allZero = number.find_first_not_of("0.,") == std::string::npos;
  return std::string(prefix) + (negative && !allZero ? "-" : "") + number + std::string(suffix);
}

}  // namespace

const std::map<int, std::string>& ConversionUtils::PredefinedSuffixes() {
  static const std::map<int, std::string> suffixes = {{0, ""}, {1, "K"}, {2, "M"}, {3, "B"},
                                                      {4, "T"}, {5, "aa"}, {6, "ab"}};
  return suffixes;
}

std::string ConversionUtils::ToAA(int64_t value, int maxFractionalDigits) {
  if (value < 1000) return std::to_string(value);  // power 0: an integer, no suffix
  // Integer arithmetic throughout: a floating logarithm or division misplaces exact powers
  // (one million would read 999.99K) and cuts 1150 down to 1.14K.
  int power = 0;
  uint64_t scale = 1;
  for (uint64_t v = static_cast<uint64_t>(value); v >= 1000; v /= 1000) {
    ++power;
    scale *= 1000;
  }
  const uint64_t whole = static_cast<uint64_t>(value) / scale;
  uint64_t rest = static_cast<uint64_t>(value) % scale;
  const int digits = maxFractionalDigits < 0 ? 0 : (maxFractionalDigits > 18 ? 18 : maxFractionalDigits);
  std::string frac;
  for (int i = 0; i < digits && rest != 0; ++i) {
    rest *= 10;  // rest < 10^18, so this stays below 2^64
    frac += static_cast<char>('0' + rest / scale);
    rest %= scale;
  }
  while (!frac.empty() && frac.back() == '0') frac.pop_back();
  std::string text = std::to_string(whole);
  if (!frac.empty()) text += "." + frac;
  return text + PredefinedSuffixes().at(power);
}

std::string ConversionUtils::ToTimer(double seconds) {
  Parts p = Split(seconds);
  return TwoDigits(p.days * 24 + p.hours) + ":" + TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string ConversionUtils::ToDynamicTimer(double seconds) {
  Parts p = Split(seconds);
  if (p.days >= 1) return std::to_string(p.days) + "d " + TwoDigits(p.hours) + "h";
  if (p.hours == 0) return TwoDigits(p.minutes) + "m " + TwoDigits(p.seconds) + "s";
  return TwoDigits(p.hours) + "h " + TwoDigits(p.minutes) + "m";
}

std::string ConversionUtils::ToShortTimer(double seconds) {
  Parts p = Split(seconds);
  return TwoDigits(p.minutes) + ":" + TwoDigits(p.seconds);
}

std::string ConversionUtils::ToSecondsTimer(double seconds, std::string_view formatSpecifier) {
  return FormatNumber(seconds, formatSpecifier) + "s";
}

std::string ConversionUtils::FormatNumber(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  if (pattern.empty() || pattern == "G" || pattern == "g" || pattern == "R" || pattern == "r") {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    if (std::strtod(buf, nullptr) != value) std::snprintf(buf, sizeof buf, "%.17g", value);
    return buf;
  }
  const char kind = pattern[0];
  if ((kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') &&
      pattern.substr(1).find_first_not_of("0123456789") == std::string_view::npos) {
    int decimals = 2;
    if (pattern.size() > 1) {
      // Leading zeros count for nothing ("F0001" is one decimal); the cap keeps the sum small.
      decimals = 0;
      for (char c : pattern.substr(1)) decimals = std::min(decimals * 10 + (c - '0'), kMaxDecimals);
    }
    std::string text = Fixed(value, decimals);
    return (kind == 'N' || kind == 'n') ? Group(text) : text;
  }
  return Custom(value, pattern);
}

float ConversionUtils::MRound(float number, float multiple) {
  if (!(number > 0.0f) || !(multiple > 0.0f)) return number;
  float rest = std::fmod(number, multiple);
  float down = number - rest;
  return rest >= multiple * 0.5f ? down + multiple : down;
}

int ConversionUtils::MRound(int number, int multiple) {
  return static_cast<int>(MRound(static_cast<float>(number), static_cast<float>(multiple)));
}

}  // namespace game

/*
 * Turns floating-point arguments into text and fills a pattern in one pass from left to right.
 * Numbers are converted when a TextArg is built, so the formatter only copies finished strings.
 * Inserted text isn't scanned again, so braces inside an argument come out unchanged.
 */
#include "game/data/text_format.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

template <class Number>
std::string ShortestText(Number value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // no "-0"
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

TextArg::TextArg(float value) : text_(ShortestText(value)) {}
TextArg::TextArg(double value) : text_(ShortestText(value)) {}

std::string FormatText(std::string_view pattern, TextArgs args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    // Tested before format items, so "{{0}}" gives "{0}" and uses no argument.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    // A format item: digits, then an optional ",alignment" or ":format", then "}".
    size_t j = i + 1;
    size_t index = 0;
    bool digits = false;
    // The bound keeps a long run of digits from overflowing the index: "{12345}" stops at 1234
    // with "5" next instead of "}", so it stays as text.
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && index < 1000) {
      index = index * 10 + static_cast<size_t>(pattern[j] - '0');
      digits = true;
      ++j;
    }
    size_t close = j;
    if (digits && close < pattern.size() && (pattern[close] == ',' || pattern[close] == ':'))
      close = pattern.find('}', close);
    if (!digits || close >= pattern.size() || pattern[close] != '}' || index >= args.size()) {
      out += c;  // not an item we can fill: keep the brace and read on
      ++i;
      continue;
    }
    out += args.begin()[index].text();
    i = close + 1;
  }
  return out;
}

}  // namespace game

// Composite formatting of localized texts: "{0}", "{1}" ... replaced by the arguments, "{{" and
// "}}" for literal braces. A format item may carry an alignment or format part ("{0,5}",
// "{0:N1}"); those parts are accepted and ignored, since translators only move placeholders
// around. An item whose index has no argument is kept as it stands.
//
//   FormatText("Level {0}", {12})        -> "Level 12"
//   FormatText("+{0}% {1}", {15, "health"}) -> "+15% health"
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// One argument, turned into text the way the game shows numbers: integers as they are, other
// numbers in the shortest form that reads back the same ("0.1", "5", "2.25").
class TextArg {
 public:
  TextArg(std::string_view text) : text_(text) {}
  TextArg(const char* text) : text_(text) {}
  TextArg(const std::string& text) : text_(text) {}
  template <class Integer>
    requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool> && !std::is_same_v<Integer, char>)
  TextArg(Integer value) : text_(std::to_string(value)) {}
  TextArg(float value);
  TextArg(double value);

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

using TextArgs = std::initializer_list<TextArg>;

std::string FormatText(std::string_view pattern, TextArgs args);

}  // namespace game

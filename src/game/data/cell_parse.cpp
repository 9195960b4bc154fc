/*
 * Turns the text of one table cell into a number, a boolean or a list. The number parsers trim,
 * drop a plus sign and then require the conversion to use up the whole text. The list functions
 * share one splitter and pass over empty or incomplete pieces. A bad scalar gives nullopt and
 * nothing is logged, so reporting is up to the caller.
 */
#include "game/data/cell_parse.h"

#include <charconv>
#include <cmath>

#include "game/data/csv_reader.h"

namespace game {

namespace {

// Calls fn(piece) for every piece between separators, empty ones included.
template <class Fn>
void ForEachPiece(std::string_view text, char separator, Fn&& fn) {
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      // What follows the last separator is a piece too: "a:" gives "a" and "", and an empty text
      // gives one empty piece.
      fn(text.substr(start));
      return;
    }
    fn(text.substr(start, end - start));
    start = end + 1;
  }
}

// std::from_chars takes no leading '+'; a single one is part of the number format.
std::string_view DropPlus(std::string_view text) {
  // "+5" becomes "5", but "+-5" keeps its plus so that from_chars refuses it instead of reading
  // -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<int32_t> ParseInt(std::string_view text) {
  text = DropPlus(TrimWhite(text));
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // from_chars stops at the first character that does not fit, so "12a" would pass as 12 without
  // the end check.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  text = DropPlus(TrimWhite(text));
  if (text.empty()) return std::nullopt;
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars accepts "inf" and "nan", hence the isfinite test.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  text = TrimWhite(text);
  auto equalsIgnoringCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      // Just the cell's letter is lowered, so `word` must be given in lower case.
      if (c != word[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase("true")) return true;
  if (equalsIgnoringCase("false")) return false;
  return std::nullopt;
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  ForEachPiece(text, ':', [&](std::string_view item) {
    if (!item.empty()) items.emplace_back(item);
  });
  return items;
}

std::vector<std::pair<std::string, std::string>> SplitPairs(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  ForEachPiece(text, '-', [&](std::string_view pair) {
    size_t colon = pair.find(':');
    if (colon == std::string_view::npos) return;
    std::string_view id = pair.substr(0, colon);
    std::string_view amount = pair.substr(colon + 1);
    // Without a second ':' find gives npos and substr keeps the whole amount; "wood:3:x" gives
    // "3".
    amount = amount.substr(0, amount.find(':'));  // parts after the second are ignored
    if (id.empty() || amount.empty()) return;
    pairs.emplace_back(id, amount);
  });
  return pairs;
}

}  // namespace game

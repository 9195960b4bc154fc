// How the loaders read one cell: numbers in the invariant form (point as decimal separator),
// booleans in any letter case, and the two list forms the tables use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// Decimal with an optional sign; surrounding white space is allowed. Out of range is no number.
std::optional<int32_t> ParseInt(std::string_view text);

// Point as decimal separator, optional sign and exponent, surrounding white space allowed.
// Only finite values: "inf" and "nan" are refused, as is anything that overflows a float.
std::optional<float> ParseFloat(std::string_view text);

// "True" or "False" in any letter case, surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);

// "a::b:" -> {"a", "b"}: items between ':' characters; empty items are skipped, none is trimmed.
std::vector<std::string> SplitList(std::string_view text);

// "wood:3--stone:" -> {("wood", "3")}: pairs between '-' characters, id and amount split at ':'.
// A pair with fewer than two parts or an empty part is skipped; parts after the second are ignored.
std::vector<std::pair<std::string, std::string>> SplitPairs(std::string_view text);

}  // namespace game

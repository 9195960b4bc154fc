// A parsed JSON value: the form in which values loaded from a save stay until their first typed
// read. Whole numbers are 64-bit integers (exact), numbers with a fraction or an exponent are
// doubles, object members keep their order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct JsonNode {
  enum class Type : uint8_t { Null, Bool, Int, Double, String, Array, Object };

  Type type = Type::Null;
  bool boolean = false;
  union {
    int64_t integer = 0;  // Int
    double number;        // Double
  };
  std::string text;                // String
  std::vector<JsonNode> items;     // Array elements, or Object member values
  std::vector<std::string> keys;   // Object member names, parallel to items

  bool IsNumber() const { return type == Type::Int || type == Type::Double; }
  // The value of the first member named `key`, or null when there is none (or this is no object).
  const JsonNode* Member(std::string_view key) const;
};

// Deepest nesting accepted; deeper input is rejected rather than risking the stack.
inline constexpr int kMaxJsonDepth = 128;

// Parses one JSON value filling the whole text (white space around it allowed). On failure
// returns false with a message naming the line and column, and `out` in an unspecified state.
bool ParseJson(std::string_view text, JsonNode& out, std::string& error);

// The save text's shape, {"key":{"value":V},...}, read without building its two outer levels:
// `entry` gets each key and its V in order (null when the wrapper is null or has no "value";
// other wrapper members are dropped). A member that is not such a wrapper is an error.
bool ParseSaveEntries(std::string_view text, const std::function<void(std::string&&, JsonNode&&)>& entry,
                      std::string& error);

const char* JsonTypeName(JsonNode::Type type);

}  // namespace game

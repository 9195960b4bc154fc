// The save store's JSON emitter: compact text, appended to a string.
// Floats and doubles are written in their shortest exact form and always carry a fraction part
// ("3.0"; "1e+20" becomes "1.0e+20"), so they read back as fractional numbers; integers are exact.
// Non-finite values are written as the strings "NaN", "Infinity" and "-Infinity".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/save/json_node.h"

namespace game::json {

void WriteString(std::string& out, std::string_view text);
void WriteInt(std::string& out, int64_t value);
void WriteBool(std::string& out, bool value);
void WriteFloat(std::string& out, float value);
void WriteDouble(std::string& out, double value);
void WriteNull(std::string& out);
void WriteNode(std::string& out, const JsonNode& node);

// The shortest text that reads back as exactly this value, with the fraction rule above
// (finite values only).
std::string FloatText(float value);
std::string DoubleText(double value);

}  // namespace game::json

// Date-times in the save text: ISO 8601 "yyyy-MM-ddTHH:mm:ss" with up to seven fraction digits
// (trailing zeros dropped, none when the fraction is zero), then "Z" for UTC values, the offset
// from UTC ("+02:00") for local values, and nothing for unspecified ones.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/clock.h"

namespace game {

void WriteIsoDateTime(std::string& out, const eng::DateTime& value);
std::string IsoDateTimeText(const eng::DateTime& value);

// Reads exactly that form. "Z" gives a UTC value; an offset gives the same instant as a local
// value of this machine; no suffix gives an unspecified value. False for anything else.
bool ParseIsoDateTime(std::string_view text, eng::DateTime& out);

}  // namespace game

// Checks of UTF-8 text as the save store and its preference copy accept it (RFC 3629): no stray
// continuation bytes, no overlong forms, no surrogates, nothing above U+10FFFF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game::utf8 {

// The length (2 to 4) of the well-formed sequence that starts at `p` with a lead byte >= 0x80,
// or 0 when the bytes there are not UTF-8 (also when the sequence runs past `end`).
size_t SequenceLength(const char* p, const char* end);

// True when the whole text is well-formed UTF-8 (ASCII is).
bool IsValid(std::string_view text);

// The text with every byte that is not part of a well-formed sequence written as \xNN, for
// naming a bad key or value in a log line.
std::string Printable(std::string_view text);

}  // namespace game::utf8

/*
 * IsValid and Printable walk the bytes front to back, step over ASCII themselves and hand each
 * byte of 0x80 or above to SequenceLength, where 0 means failure. IsValid stops there, while
 * Printable escapes the byte and goes on.
 */
#include "game/core/save/utf8.h"

namespace game::utf8 {

size_t SequenceLength(const char* p, const char* end) {
  const auto byte = [](const char* q) { return static_cast<unsigned char>(*q); };
  const unsigned char lead = byte(p);
  size_t length = 0;
  // The allowed range of the second byte narrows for the leads where overlong forms,
  // surrogates or code points above U+10FFFF would otherwise fit.
  unsigned char low = 0x80, high = 0xBF;
  // Leads 0x80 to 0xC1 fall through to 0: continuation bytes cannot start a character, and 0xC0
  // and 0xC1 could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // This comes before the reads of p + 1 and beyond, which would otherwise pass `end`.
  if (static_cast<size_t>(end - p) < length) return 0;
  if (byte(p + 1) < low || byte(p + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if ((byte(p + i) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsValid(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    if (static_cast<unsigned char>(*p) < 0x80) {
      ++p;
      continue;
    }
    const size_t n = SequenceLength(p, end);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

std::string Printable(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const size_t n = c < 0x80 ? 1 : SequenceLength(p, end);
    if (n > 0) {
      out.append(p, n);
      p += n;
      continue;
    }
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
    // Only one byte is consumed, so a good character behind a broken lead survives: the bytes E2
    // 41 become \xe2 followed by A.
    ++p;
  }
  return out;
}

}  // namespace game::utf8

/*
 * Converts date-times to and from ISO 8601 text, with fixed-width digit helpers for both
 * directions. Writing drops trailing zeros of the fraction, and parsing scales them back to seven
 * digits, the tick unit of 100 ns. Parsing checks the fixed 19-character part first, then the
 * optional fraction, then the suffix, which decides the kind of the result.
 */
#include "game/core/save/iso_date_time.h"

#include <cstdlib>

namespace game {

namespace {

// Fills the buffer from the right, padding with zeros: 7 at width 2 gives "07". Digits beyond
// `width` are dropped, and `width` must not exceed the 8-byte buffer.
void Digits(std::string& out, int64_t value, int width) {
  char buf[8];
  for (int i = width - 1; i >= 0; --i) {
    buf[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf, static_cast<size_t>(width));
}

// Takes digits only, with no sign or space, and leaves `out` untouched on failure.
bool ReadDigits(std::string_view text, size_t pos, int width, int& out) {
  if (pos + static_cast<size_t>(width) > text.size()) return false;
  int v = 0;
  for (int i = 0; i < width; ++i) {
    char c = text[pos + static_cast<size_t>(i)];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

}  // namespace

void WriteIsoDateTime(std::string& out, const eng::DateTime& value) {
  Digits(out, value.Year(), 4);
  out += '-';
  Digits(out, value.Month(), 2);
  out += '-';
  Digits(out, value.Day(), 2);
  out += 'T';
  Digits(out, value.Hour(), 2);
  out += ':';
  Digits(out, value.Minute(), 2);
  out += ':';
  Digits(out, value.Second(), 2);
  int64_t fraction = value.SubSecondTicks();
  if (fraction != 0) {
    int width = 7;
    // Each trailing zero removed shortens the width too, which keeps the leading zeros right:
    // 50000 ticks become 5 at width 3, written ".005".
    while (fraction % 10 == 0) {
      fraction /= 10;
      --width;
    }
    out += '.';
    Digits(out, fraction, width);
  }
  switch (value.Kind()) {
    case eng::DateTimeKind::Utc: out += 'Z'; break;
    case eng::DateTimeKind::Local: {
      int64_t minutes = value.UtcOffset().ticks / eng::TimeSpan::TicksPerMinute;
      // The sign is taken before the division, since -30 / 60 is 0 and would lose it. An offset of
      // -210 minutes gives "-03:30".
      out += minutes < 0 ? '-' : '+';
      minutes = std::llabs(minutes);
      Digits(out, minutes / 60, 2);
      out += ':';
      Digits(out, minutes % 60, 2);
      break;
    }
    case eng::DateTimeKind::Unspecified: break;
  }
}

std::string IsoDateTimeText(const eng::DateTime& value) {
  std::string s;
  WriteIsoDateTime(s, value);
  return s;
}

bool ParseIsoDateTime(std::string_view t, eng::DateTime& out) {
  int year, month, day, hour, minute, second;
  // The length test must come first, because it makes the fixed positions after it valid to read.
  if (t.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':') return false;
  if (!ReadDigits(t, 0, 4, year) || !ReadDigits(t, 5, 2, month) || !ReadDigits(t, 8, 2, day) ||
      !ReadDigits(t, 11, 2, hour) || !ReadDigits(t, 14, 2, minute) || !ReadDigits(t, 17, 2, second))
    return false;
  size_t pos = 19;
  int64_t fraction = 0;
  if (pos < t.size() && t[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
      if (++digits > 7) return false;
      fraction = fraction * 10 + (t[pos] - '0');
      ++pos;
    }
    if (digits == 0) return false;
    // Scales a short fraction to ticks: ".25" is read as 25 and becomes 2500000.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  eng::DateTime wall;
  if (pos == t.size()) return eng::DateTime::FromParts(year, month, day, hour, minute, second, fraction,
                                                        eng::DateTimeKind::Unspecified, out);
  if (t[pos] == 'Z' && pos + 1 == t.size())
    return eng::DateTime::FromParts(year, month, day, hour, minute, second, fraction, eng::DateTimeKind::Utc, out);
  int offHours, offMinutes;
  // The suffix must be exactly six characters; that test precedes the read at pos + 3, which could
  // otherwise pass the end.
  if ((t[pos] != '+' && t[pos] != '-') || pos + 6 != t.size() || t[pos + 3] != ':' || !ReadDigits(t, pos + 1, 2, offHours) ||
      !ReadDigits(t, pos + 4, 2, offMinutes) || offHours > 14 || offMinutes > 59)
    return false;
  // Utc here only carries the written clock time as ticks; the offset has not been applied yet.
  if (!eng::DateTime::FromParts(year, month, day, hour, minute, second, fraction, eng::DateTimeKind::Utc, wall)) return false;
  int64_t offset = (offHours * 60 + offMinutes) * eng::TimeSpan::TicksPerMinute;
  if (t[pos] == '-') offset = -offset;
  // Local time minus offset is UTC: 12:00 with "+02:00" is 10:00 UTC. Near either end of the
  // calendar this can leave the valid range, hence the check that follows.
  int64_t utc = wall.Ticks() - offset;
  if (utc < 0 || utc > eng::DateTime::MaxTicks) return false;
  out = eng::DateTime(utc, eng::DateTimeKind::Utc).ToLocalTime();
  return true;
}

}  // namespace game

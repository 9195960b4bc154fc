/*
 * Converts between tick counts, calendar dates and local time, and reads the system clock.
 * FromParts checks a date and turns it into ticks, while the Year, Month and Day getters go the
 * other way, both through a day count that starts at 0001-01-01. Local conversions take the zone
 * offset from the C library. Now and UtcNow share one source, so a fixed or shifted clock affects
 * both alike.
 */
#include "engine/platform/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace eng {

namespace {

// Days since 0001-01-01 for a proleptic Gregorian date, and back (after H. Hinnant's
// days_from_civil, shifted from the 1970 epoch to year 1).
constexpr int64_t kDaysFrom0001To1970 = 719162;

int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A 400-year era has 146097 days. 1970-01-01 falls in era 4 on day 135080, so 584388 + 135080 -
  // 719468 is 0, and the shift makes it 719162.
  return era * 146097 + static_cast<int64_t>(doe) - 719468 + kDaysFrom0001To1970;
}

struct Civil {
  int year;
  unsigned month, day;
};

Civil CivilFromDays(int64_t days0001) {
  const int64_t z = days0001 - kDaysFrom0001To1970 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days so that dividing by 365 gives the year of the era. For the last day,
  // 146096 - 100 + 4 - 1 = 145999, which gives 399 and not 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March, so 10 and 11 map to January and February, and the return below moves those
  // into the next calendar year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), m, d};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int64_t ClampTicks(int64_t t) { return std::clamp<int64_t>(t, 0, DateTime::MaxTicks); }

// The local zone's offset from UTC at a UTC instant, in ticks.
int64_t LocalOffsetAtUtc(int64_t utcTicks) {
  int64_t secs = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm local{};
  // If the conversion fails, local time is treated as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond;
}

// The UTC instant of a local wall time. Around a daylight-saving change a wall time can be
// ambiguous or missing; the second pass settles on the offset in force at the result.
int64_t UtcFromLocal(int64_t localTicks) {
  // The first guess looks up the offset as if the wall time were already UTC.
  int64_t guess = LocalOffsetAtUtc(localTicks);
  int64_t utc = localTicks - guess;
  int64_t offset = LocalOffsetAtUtc(utc);
  // Say the zone goes from +1 to +2 at 01:00 UTC. Local 01:30 first finds +2 and lands on 23:30
  // UTC the day before, where +1 applies, so the result is corrected to 00:30 UTC.
  return offset == guess ? utc : localTicks - offset;
}

int64_t RealUtcTicks() {
  if (WallClock::fixedUtcTicks != 0) return WallClock::fixedUtcTicks;
  std::timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return DateTime::UnixEpochTicks + static_cast<int64_t>(ts.tv_sec) * TimeSpan::TicksPerSecond + ts.tv_nsec / 100;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  double t = std::round(seconds * static_cast<double>(TicksPerSecond));
  // NaN is the one value unequal to itself. It must be caught before the clamp, which would let it
  // through to an undefined integer cast.
  if (!(t == t)) return {0};
  // The bounds lie just inside the int64_t range, so the cast cannot overflow, even for infinity.
  t = std::clamp(t, -9.2e18, 9.2e18);
  return {static_cast<int64_t>(t)};
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

DateTime DateTime::UtcNow() { return DateTime(RealUtcTicks() + WallClock::shift.ticks, DateTimeKind::Utc); }

DateTime DateTime::Now() {
  int64_t utc = RealUtcTicks() + WallClock::shift.ticks;
  // The offset is looked up at the shifted time, so a shift across a daylight-saving change picks
  // up the new offset.
  return DateTime(utc + LocalOffsetAtUtc(utc), DateTimeKind::Local);
}

bool DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                         DateTimeKind kind, DateTime& out) {
  // The month is tested before DaysInMonth runs, because that function uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) return false;
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                  second * TimeSpan::TicksPerSecond + fractionTicks;
  out = DateTime(ticks, kind);
  return true;
}

// The constructor keeps ticks from being negative, so the division rounds down to whole days.
int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day); }

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(UtcFromLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + LocalOffsetAtUtc(ticks_), DateTimeKind::Local);
}

TimeSpan DateTime::UtcOffset() const {
  if (kind_ == DateTimeKind::Utc) return {0};
  // Wall time minus its UTC instant, so zones ahead of UTC give a positive span. Unspecified
  // values are read as local here.
  return {ticks_ - UtcFromLocal(ticks_)};
}

}  // namespace eng

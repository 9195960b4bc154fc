// Wall-clock date-times: ticks of 100 ns since 0001-01-01 00:00:00, tagged as UTC, local or
// unspecified. Upgrade timers, offline production and the first-start stamp count in these.
// Arithmetic and comparisons work on the tick count alone and ignore the kind.
#pragma once

#include <compare>
#include <cstdint>

namespace eng {

enum class DateTimeKind : uint8_t { Unspecified, Utc, Local };

struct TimeSpan {
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  int64_t ticks = 0;

  static TimeSpan FromSeconds(double seconds);
  double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }

  auto operator<=>(const TimeSpan&) const = default;
  TimeSpan operator-() const { return {-ticks}; }
  TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
};

class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  // Ticks of 1970-01-01T00:00:00Z.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  // Out-of-range tick counts are clamped to [0, MaxTicks].
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

  // The current time, shifted by WallClock::shift.
  static DateTime Now();
  static DateTime UtcNow();

  // False (and `out` untouched) when a field is out of range (month 13, 30 February, ...).
  static bool FromParts(int year, int month, int day, int hour, int minute, int second, int64_t fractionTicks,
                        DateTimeKind kind, DateTime& out);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
  // The part below one second, in ticks (0 to 9 999 999).
  int64_t SubSecondTicks() const { return ticks_ % TimeSpan::TicksPerSecond; }

  // Unspecified values count as local in ToUniversalTime and as UTC in ToLocalTime.
  DateTime ToUniversalTime() const;
  DateTime ToLocalTime() const;
  // Offset of the local time zone from UTC at this moment (zero for UTC values).
  TimeSpan UtcOffset() const;

  DateTime Add(TimeSpan span) const { return DateTime(ticks_ + span.ticks, kind_); }
  DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }

  TimeSpan operator-(const DateTime& o) const { return {ticks_ - o.ticks_}; }
  bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
  auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

struct WallClock {
  // Added to Now() and UtcNow(): tests move the clock to simulate time passing while closed.
  static inline TimeSpan shift{};
  // Non-zero: the real clock reads this UTC tick count instead (recordings and replays move it
  // with the frames, so a replayed run stamps the same dates as the run it recorded).
  static inline int64_t fixedUtcTicks = 0;
};

}  // namespace eng

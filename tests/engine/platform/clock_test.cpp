// Wall-clock date-times: the calendar, local and UTC conversion around daylight-saving changes,
// and the clock itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/platform/clock.h"

namespace {

using eng::DateTime;
using eng::DateTimeKind;
using eng::TimeSpan;

// Sets the process's TZ variable for one scope and puts the old state back on leaving it, also
// when an ASSERT returns from the test early.
class InTimeZone {
 public:
  explicit InTimeZone(const char* tz) {
    // The text is copied because setenv may invalidate the pointer from getenv. had_ keeps a TZ
    // that was set to empty apart from one that was not set at all.
    if (const char* old = std::getenv("TZ")) saved_ = old, had_ = true;
    setenv("TZ", tz, 1);
    // The C library keeps the zone it has parsed, so a changed TZ is certain to count only after
    // tzset.
    tzset();
  }
  ~InTimeZone() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(DateTime, CalendarFieldsRoundTrip) {
  // Ticks count from the start of year 1, ten million to the second. In the 2000 row, 730178 whole
  // days and 45015 seconds (12:30:15) make 63087424215 seconds; times ten million, plus the 5 odd
  // ticks, gives the number listed.
  struct Case {
    int y, mo, d, h, mi, s;
    int64_t frac;
    int64_t ticks;
  } cases[] = {
      {1, 1, 1, 0, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks},
      {2000, 2, 29, 12, 30, 15, 5, 630'874'242'150'000'005},
      {9999, 12, 31, 23, 59, 59, 9'999'999, DateTime::MaxTicks},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    DateTime t;
    ASSERT_TRUE(DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.frac, DateTimeKind::Utc, t));
    EXPECT_EQ(t.Ticks(), c.ticks);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.SubSecondTicks(), c.frac);
  }
  DateTime t;
  // 2023 is no leap year, 1900 is a century not divisible by 400, and April has 30 days. The 2000
  // row above is the century that does have a 29 February.
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc, t));
  EXPECT_FALSE(DateTime::FromParts(1900, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc, t));
  EXPECT_FALSE(DateTime::FromParts(2024, 4, 31, 0, 0, 0, 0, DateTimeKind::Utc, t));
  EXPECT_EQ(DateTime(-5).Ticks(), 0) << "out-of-range ticks are clamped";
}

TEST(DateTime, LocalAndUniversalFollowTheZoneRules) {
  // A POSIX rule, so no zone database is needed. Its sign is reversed: CET-1 is one hour ahead of
  // UTC. Summer time runs from the last Sunday of March to the last Sunday of October.
  InTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
  DateTime winterUtc, summerUtc;
  ASSERT_TRUE(DateTime::FromParts(2024, 1, 10, 12, 0, 0, 0, DateTimeKind::Utc, winterUtc));
  ASSERT_TRUE(DateTime::FromParts(2024, 7, 10, 12, 0, 0, 0, DateTimeKind::Utc, summerUtc));
  EXPECT_EQ(winterUtc.ToLocalTime().Hour(), 13);
  EXPECT_EQ(summerUtc.ToLocalTime().Hour(), 14);
  EXPECT_EQ(summerUtc.ToLocalTime().UtcOffset().ticks, 2 * TimeSpan::TicksPerHour);
  EXPECT_EQ(summerUtc.ToLocalTime().ToUniversalTime().Ticks(), summerUtc.Ticks());
  EXPECT_EQ(summerUtc.ToLocalTime().Kind(), DateTimeKind::Local);
  // The hour after the spring change: 02:30 local does not exist; it maps to a real instant.
  DateTime gap;
  ASSERT_TRUE(DateTime::FromParts(2024, 3, 31, 2, 30, 0, 0, DateTimeKind::Local, gap));
  DateTime utc = gap.ToUniversalTime();
  EXPECT_EQ(utc.Day(), 31);
  // Read with the winter offset, 02:30 is 01:30 UTC; with the summer offset it is 00:30 UTC.
  // Either is accepted.
  EXPECT_TRUE(utc.Hour() == 0 || utc.Hour() == 1);
}

TEST(DateTime, NowMatchesTheSystemClockAndCanBeShifted) {
  int64_t before = DateTime::UnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * TimeSpan::TicksPerSecond;
  DateTime now = DateTime::UtcNow();
  // std::time drops the fraction of the second, so the difference normally lies between 0 and 1;
  // the check allows -1 to 2.
  EXPECT_NEAR(static_cast<double>(now.Ticks() - before) / TimeSpan::TicksPerSecond, 0.5, 1.5);
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  eng::WallClock::shift = TimeSpan::FromSeconds(3600);
  DateTime later = DateTime::UtcNow();
  // The shift is shared by the whole process, so it is cleared before anything else reads the
  // clock.
  eng::WallClock::shift = {};
  EXPECT_NEAR((later - now).TotalSeconds(), 3600.0, 2.0);
  EXPECT_NEAR((DateTime::Now().ToUniversalTime() - DateTime::UtcNow()).TotalSeconds(), 0.0, 2.0);
}

}  // namespace

// The short coin format, the timer formats and rounding to a multiple.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/presentation/conversion_utils.h"

namespace {

using game::ConversionUtils;

// Amounts are cut, not rounded, after the given number of decimals, and decimals that are not
// needed are left off: 1234 gives 1.23K but 1000 gives 1K. The suffix changes at each factor of
// 1000 through K, M, B, T, aa and ab, and the largest 64-bit value, about 9.22e18, still fits ab.
TEST(ConversionUtils, ToAACutsDownAtEveryPower) {
  struct Case {
    int64_t value;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {0, 2, "0"},
      {-1500, 2, "-1500"},  // no power for negative amounts
      {999, 2, "999"},
      {1000, 2, "1K"},
      {1234, 2, "1.23K"},
      {1150, 2, "1.15K"},  // a floating division would cut this to 1.14K
      {1999, 0, "1K"},     // cut, never rounded up
      {1999, 2, "1.99K"},
      {10500, 1, "10.5K"},
      {999999, 2, "999.99K"},
      {1000000, 2, "1M"},
      {2500000000, 2, "2.5B"},
      {1000000000000, 3, "1T"},
      {1000000000000000, 2, "1aa"},
      {1000000000000000000, 2, "1ab"},
      {std::numeric_limits<int64_t>::max(), 2, "9.22ab"},
      {1234567, 5, "1.23456M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ConversionUtils::ToAA(c.value, c.digits), c.text);
  }
}

// Hours in the long timer do not wrap into days, so 90000 s reads 25:00:00. The dynamic form keeps
// the two largest units, as in 1d 01h. The short form drops whole hours, so 3725 s reads 02:05.
// Fractions are cut: 59.9 s shows 59.
TEST(ConversionUtils, TimerFormats) {
  struct Case {
    double seconds;
    const char* timer;
    const char* dynamic;
    const char* shortTimer;
  };
  const Case cases[] = {
      {0, "00:00:00", "00m 00s", "00:00"},
      {125, "00:02:05", "02m 05s", "02:05"},
      {3725, "01:02:05", "01h 02m", "02:05"},
      {59.9, "00:00:59", "00m 59s", "00:59"},
      {86400 + 3600, "25:00:00", "1d 01h", "00:00"},
      {3 * 86400 + 7 * 3600 + 61, "79:01:01", "3d 07h", "01:01"},
      {-5, "00:00:00", "00m 00s", "00:00"},  // an overshooting countdown reads zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(ConversionUtils::ToTimer(c.seconds), c.timer);
    EXPECT_EQ(ConversionUtils::ToDynamicTimer(c.seconds), c.dynamic);
    EXPECT_EQ(ConversionUtils::ToShortTimer(c.seconds), c.shortTimer);
  }
}

TEST(ConversionUtils, SecondsTimerFollowsItsFormat) {
  struct Case {
    double seconds;
    const char* format;
    // A std::string, unlike the other tables, because one expected text is put together at run
    // time from 99 zeros.
    std::string text;
  };
  const Case cases[] = {
      {2.5, "F1", "2.5s"}, {2.0, "F2", "2.00s"}, {2.25, "0.0#", "2.25s"}, {2.0, "0.##", "2s"},
      {0.5, "#.#", ".5s"},  {1234.5, "N1", "1,234.5s"}, {3.0, "00", "03s"},  {1.5, "", "1.5s"},
      // Exact halves round away from zero; values just below a half (2.675 is 2.67499...) do not.
      {2.5, "F0", "3s"}, {0.5, "F0", "1s"}, {-2.5, "F0", "-3s"}, {0.125, "F2", "0.13s"}, {2.25, "0.0", "2.3s"},
      {1.5, "N0", "2s"}, {999.5, "N0", "1,000s"}, {9.995, "F2", "9.99s"}, {2.675, "F2", "2.67s"}, {99.96, "F1", "100.0s"},
      // Precision digits: leading zeros count for nothing, and the count is capped.
      {1.5, "F0001", "1.5s"}, {1.25, "F002", "1.25s"}, {1.0, "F99999999999", "1." + std::string(99, '0') + "s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(ConversionUtils::ToSecondsTimer(c.seconds, c.format), c.text);
  }
}

// Halves go up, so 7.5 becomes 10, while 12.4 is 2.48 fives and becomes 10 as well. A negative
// number, or a multiple of zero or less, returns the number unchanged.
TEST(ConversionUtils, MRoundToMultiples) {
  struct Case {
    float number, multiple, rounded;
  };
  const Case cases[] = {
      {7, 5, 5}, {7.5f, 5, 10}, {12.4f, 5, 10}, {-3, 5, -3}, {7, 0, 7}, {7, -5, 7}, {0.26f, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.number << " to " << c.multiple);
    EXPECT_FLOAT_EQ(ConversionUtils::MRound(c.number, c.multiple), c.rounded);
  }
  // Whole-number arguments follow the same rules: 8 is 1.6 fives and gives 10, 23 is 2.3 tens and
  // gives 20, and -8 comes back as it is.
  EXPECT_EQ(ConversionUtils::MRound(7, 5), 5);
  EXPECT_EQ(ConversionUtils::MRound(8, 5), 10);
  EXPECT_EQ(ConversionUtils::MRound(23, 10), 20);
  EXPECT_EQ(ConversionUtils::MRound(-8, 5), -8);
}

}  // namespace

// The save text: exact forms of every value kind, ISO date-times, and the parser's handling of
// malformed or hostile input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "game/core/save/data_value.h"
#include "game/core/save/iso_date_time.h"
#include "game/core/save/json_node.h"
#include "game/core/save/json_writer.h"

namespace {

using game::DataValue;
using game::JsonNode;

// Runs the body with the local time zone set to `tz`, then restores it.
class ScopedTimeZone {
 public:
  // Keeps the old value as a copy, because the pointer from getenv may no longer be valid after
  // setenv. The change affects the whole process, and tzset makes the C library take it up.
  explicit ScopedTimeZone(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  // Puts the environment back first and calls tzset last, so that the library reads the restored
  // zone.
  ~ScopedTimeZone() {
    if (had_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Tells an unset variable from an empty one, so that the destructor removes TZ again if it was
  // not there before.
  bool had_ = false;
  std::string old_;
};

// Writes a value through DataValue, the same way for every type tested, and returns the JSON text.
template <class T>
std::string Text(const T& v) {
  std::string out;
  DataValue::Of(v).WriteJson(out);
  return out;
}

TEST(SaveJson, ScalarForms) {
  EXPECT_EQ(Text(true), "true");
  EXPECT_EQ(Text(int32_t{-7}), "-7");
  // Both limits need all 64 bits; a detour through double would round the maximum up to
  // 9223372036854775808.
  EXPECT_EQ(Text(std::numeric_limits<int64_t>::max()), "9223372036854775807");
  EXPECT_EQ(Text(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Text(std::string("a\"b\\c\n\x01é")), "\"a\\\"b\\\\c\\n\\u0001é\"");
}

// Whole numbers get ".0" so that the parser reads them as Double and not as an integer. In
// exponent form the mantissa also carries a fraction and the exponent has at least two digits, so
// 1e20 becomes 1.0e+20.
TEST(SaveJson, FloatsAlwaysCarryAFraction) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.5f, "0.5"}, {3.0f, "3.0"}, {0.0f, "0.0"}, {-2.0f, "-2.0"}, {0.1f, "0.1"},
      {1e20f, "1.0e+20"}, {1.5e-7f, "1.5e-07"}, {123456.79f, "123456.79"}, {16777216.0f, "16777216.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Text(c.value), c.text);
    // Read back through the parser as a float: the same bits.
    JsonNode node;
    std::string error;
    ASSERT_TRUE(game::ParseJson(c.text, node, error)) << error;
    EXPECT_EQ(node.type, JsonNode::Type::Double) << "a whole float must not come back as an integer";
    // The parser produces a double; the codec narrows it, and the result has to equal the float
    // that was written.
    float back = 0;
    ASSERT_TRUE(game::SaveCodec<float>::Read(node, back, error)) << error;
    EXPECT_EQ(back, c.value);
  }
  // JSON has no number form for NaN or infinity, so they are written as quoted strings.
  EXPECT_EQ(Text(std::numeric_limits<float>::quiet_NaN()), "\"NaN\"");
  EXPECT_EQ(Text(-std::numeric_limits<float>::infinity()), "\"-Infinity\"");
}

TEST(SaveJson, FloatRoundTripsExactlyAcrossTheRange) {
  // Every float written and read back (through the double the parser makes) is the same float.
  uint32_t bits = 0x00800000u;  // smallest normal
  // Walks through bit patterns, not values, so that very small and very large floats are sampled
  // alike. 20000 steps of 260531 exceed 2 to the 32nd, so the unsigned counter passes through the
  // negative floats and wraps around to small positive ones, subnormals included. The step is odd,
  // which varies the low mantissa bits.
  for (int i = 0; i < 20000; ++i, bits += 0x3F9B3u) {
    float f;
    std::memcpy(&f, &bits, 4);
    // Infinities and NaNs also turn up among the patterns; they are written as strings and are not
    // part of this check.
    if (!std::isfinite(f)) continue;
    std::string text = game::json::FloatText(f);
    JsonNode node;
    std::string error;
    ASSERT_TRUE(game::ParseJson(text, node, error)) << text;
    float back = 0;
    ASSERT_TRUE(game::SaveCodec<float>::Read(node, back, error)) << text;
    ASSERT_EQ(back, f) << text;
  }
}

TEST(SaveJson, DateTimeForms) {
  // A POSIX rule fixes local time at UTC+1 in winter and UTC+2 from the last Sunday of March to
  // the last Sunday of October, so the expected offsets do not depend on the machine.
  ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
  eng::DateTime utc;
  ASSERT_TRUE(eng::DateTime::FromParts(2024, 7, 1, 9, 5, 3, 1234500, eng::DateTimeKind::Utc, utc));
  // The fraction counts units of 100 ns: 1234500 of them are 0.1234500 s, and the trailing zeros
  // are dropped.
  EXPECT_EQ(game::IsoDateTimeText(utc), "2024-07-01T09:05:03.12345Z");

  eng::DateTime whole;
  ASSERT_TRUE(eng::DateTime::FromParts(2024, 1, 15, 0, 0, 0, 0, eng::DateTimeKind::Local, whole));
  // A zero fraction loses its dot as well, and a January date takes the winter offset.
  EXPECT_EQ(game::IsoDateTimeText(whole), "2024-01-15T00:00:00+01:00");
  eng::DateTime summer;
  ASSERT_TRUE(eng::DateTime::FromParts(2024, 7, 15, 23, 59, 59, 9999999, eng::DateTimeKind::Local, summer));
  EXPECT_EQ(game::IsoDateTimeText(summer), "2024-07-15T23:59:59.9999999+02:00");
  // Tick 0 is the first moment of year 1, and this value is written with neither Z nor an offset.
  EXPECT_EQ(game::IsoDateTimeText(eng::DateTime(0)), "0001-01-01T00:00:00");

  // Parsing gives back the instant and the kind; an offset becomes this machine's local time.
  eng::DateTime back;
  ASSERT_TRUE(game::ParseIsoDateTime("2024-07-01T09:05:03.12345Z", back));
  EXPECT_EQ(back.Ticks(), utc.Ticks());
  EXPECT_EQ(back.Kind(), eng::DateTimeKind::Utc);
  ASSERT_TRUE(game::ParseIsoDateTime("2024-07-15T23:59:59.9999999+02:00", back));
  EXPECT_EQ(back.Ticks(), summer.Ticks());
  EXPECT_EQ(back.Kind(), eng::DateTimeKind::Local);
  // 16:59:59.9999999 at -05:00 is 21:59:59.9999999 in UTC, which is 23:59:59.9999999 in the summer
  // zone set above.
  ASSERT_TRUE(game::ParseIsoDateTime("2024-07-15T16:59:59.9999999-05:00", back));
  EXPECT_EQ(back.Ticks(), summer.Ticks()) << "the same instant written from another zone";

  // In order: a day that does not exist, hour 24, eight fraction digits where seven is the limit,
  // a space for the T, a dot without digits, a one-digit offset hour, trailing text, year 0, and
  // an offset that would move the instant before year 1.
  for (const char* bad : {"2024-02-30T00:00:00Z", "2024-07-01T24:00:00Z", "2024-07-01T09:05:03.12345678Z",
                          "2024-07-01 09:05:03Z", "2024-07-01T09:05:03.Z", "2024-07-01T09:05:03+2:00",
                          "2024-07-01T09:05:03Zjunk", "0000-01-01T00:00:00", "0001-01-01T00:00:00+01:00"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(game::ParseIsoDateTime(bad, back));
  }
}

// The spelling decides the kind of a number: 12 is an integer, while 12.0 and 1e3 are doubles
// although whole. An integer too long for 64 bits becomes a double and does not fail. A string
// shaped like a date-time turns into DateTime, and objects and arrays stay in their loaded form.
TEST(SaveJson, LoadedValuesTakeTheirNativeForm) {
  struct Case {
    const char* json;
    DataValue::Kind kind;
  } cases[] = {
      {"12", DataValue::Kind::Int64},
      {"12.0", DataValue::Kind::Double},
      {"1e3", DataValue::Kind::Double},
      {"\"text\"", DataValue::Kind::String},
      {"\"2024-07-01T09:05:03Z\"", DataValue::Kind::DateTime},
      {"true", DataValue::Kind::Bool},
      {"null", DataValue::Kind::Null},
      {"{\"a\":1}", DataValue::Kind::Loaded},
      {"[1,2]", DataValue::Kind::Loaded},
      {"123456789012345678901234", DataValue::Kind::Double},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    JsonNode node;
    std::string error;
    ASSERT_TRUE(game::ParseJson(c.json, node, error)) << error;
    EXPECT_EQ(DataValue::FromLoaded(std::move(node)).kind(), c.kind);
  }
}

TEST(SaveJson, StringEscapesDecode) {
  JsonNode node;
  std::string error;
  // The surrogate pair d83d, de00 joins into one character of four UTF-8 bytes. The lone surrogate
  // d800 becomes the replacement character EF BF BD, and the x after it is kept.
  ASSERT_TRUE(game::ParseJson(R"("\"\\\/\b\f\n\r\t\u00e9\u65e5\ud83d\ude00\ud800x")", node, error)) << error;
  EXPECT_EQ(node.text, "\"\\/\b\f\n\r\t\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80\xEF\xBF\xBDx");
}

TEST(SaveJson, RawUtf8TextIsKeptAsItIs) {
  // Covers sequences of two, three and four bytes, ending with U+10FFFF, the highest code point
  // there is.
  const std::string text = "\"Caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF\"";
  JsonNode node;
  std::string error;
  ASSERT_TRUE(game::ParseJson(text, node, error)) << error;
  EXPECT_EQ(node.text, text.substr(1, text.size() - 2));
}

TEST(SaveJson, MalformedInputIsRejectedWithItsPlace) {
  // Errors are matched by fragment only. In the first case, column 6 of the second line is the
  // opening brace found where a colon was expected. In "01" the number ends after the zero, which
  // leaves the 1 as surplus text.
  struct Case {
    std::string json;
    const char* fragment;
  } cases[] = {
      {"{\"a\":{\"value\":1},\n \"b\" {\"value\":2}}", "line 2, column 6"},
      {"{\"a\":1", "end of text"},
      {"[1,2,]", "expected a value"},
      {"01", "after the JSON value"},
      {"1.", "digits must follow"},
      {"-", "bad number"},
      {"1e999", "out of range"},
      {"\"abc", "unterminated"},
      {"\"a\x01\"", "control character"},
      {"\"\\x\"", "unknown escape"},
      {"\"\\u12G4\"", "hex digit"},
      {"tru", "unknown literal"},
      {"", "end of text"},
      {std::string(200, '['), "nesting too deep"},
      {"{\"a\":1} x", "after the JSON value"},
      // Raw bytes that are not UTF-8, in values and in member names.
      {"\"fr\xff\"", "invalid UTF-8"},
      {"\"\x80\"", "invalid UTF-8"},                 // a continuation byte alone
      {"\"\xc0\xaf\"", "invalid UTF-8"},             // overlong '/'
      {"\"\xe0\x80\xaf\"", "invalid UTF-8"},         // overlong, three bytes
      {"\"\xed\xa0\x80\"", "invalid UTF-8"},         // a surrogate
      {"\"\xf4\x90\x80\x80\"", "invalid UTF-8"},     // above U+10FFFF
      {"\"\xe6\x97\"", "invalid UTF-8"},             // cut short by the quote
      {"{\"obj\xc3\":{\"value\":1}}", "invalid UTF-8"},
  };
  for (const Case& c : cases) {
    // Keeps the trace short for the case of 200 brackets.
    SCOPED_TRACE(c.json.substr(0, 40));
    JsonNode node;
    std::string error;
    EXPECT_FALSE(game::ParseJson(c.json, node, error));
    EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
  }
  // Tiny numbers round to zero rather than failing.
  JsonNode node;
  std::string error;
  // Underflow is accepted, unlike 1e999 above, which has no finite double.
  ASSERT_TRUE(game::ParseJson("1e-999", node, error)) << error;
  EXPECT_EQ(node.number, 0.0);
}

TEST(SaveJson, NodesWriteBackAsTheyWereRead) {
  // The text is compact and its numbers already have the writer's form, so comparing the exact
  // text also checks member order, empty containers and escapes.
  const std::string text = R"({"k":[{"a":1,"b":-2.5,"c":"x\ny","d":[true,false,null],"e":{}},[]],"z":1.0e+20})";
  JsonNode node;
  std::string error;
  ASSERT_TRUE(game::ParseJson(text, node, error)) << error;
  std::string out;
  game::json::WriteNode(out, node);
  EXPECT_EQ(out, text);
}

}  // namespace

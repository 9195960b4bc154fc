/*
 * Checks how the text of one data cell becomes a number, a boolean or a list. The number and
 * boolean parsers give an empty optional for text they refuse, so a bad cell stays distinct from a
 * real 0 or false, and they ignore spaces around the value. The splitters return plain lists
 * instead: they drop empty or incomplete items and have no way to report an error.
 */
#include "game/data/cell_parse.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace game;

TEST(CellParse, Integers) {
  // 2147483647 is the largest int32_t; one more gives no value rather than wrapping round.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"42", 42},       {" -7 ", -7},          {"+3", 3},           {"2147483647", 2147483647},
      {"2147483648", {}}, {"1.0", {}},         {"12a", {}},         {"", {}},
      {"+-1", {}},      {"- 1", {}},           {"0x10", {}},        {"1 2", {}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseInt(text), expected);
  }
}

TEST(CellParse, FloatsUseThePointWhateverTheLocale) {
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"1.5", 1.5f}, {" -0.25 ", -0.25f}, {"+2", 2.0f}, {".5", 0.5f}, {"3.", 3.0f}, {"1e-2", 0.01f},
      {"2E3", 2000.0f}, {"1,5", {}},     {"inf", {}},  {"nan", {}},  {"1e40", {}}, {"", {}}, {"1.5f", {}},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    auto value = ParseFloat(text);
    ASSERT_EQ(value.has_value(), expected.has_value());
    if (value) {
      EXPECT_FLOAT_EQ(*value, *expected);
    }
  }
}

TEST(CellParse, BooleansInAnyLetterCase) {
  EXPECT_EQ(ParseBool("True"), true);
  EXPECT_EQ(ParseBool("tRUE"), true);
  EXPECT_EQ(ParseBool(" FALSE "), false);
  EXPECT_EQ(ParseBool("1"), std::nullopt);
  EXPECT_EQ(ParseBool("yes"), std::nullopt);
  EXPECT_EQ(ParseBool(""), std::nullopt);
}

TEST(CellParse, ListsSkipEmptyItemsAndKeepSpaces) {
  EXPECT_EQ(SplitList("a::b:"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(SplitList(" a: b"), (std::vector<std::string>{" a", " b"}));
  EXPECT_TRUE(SplitList("").empty());
  EXPECT_TRUE(SplitList(":::").empty());
}

TEST(CellParse, PairListsSkipIncompletePairs) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Cutting at each dash gives wood:3, an empty piece and stone: with no value, so one pair
  // remains.
  EXPECT_EQ(SplitPairs("wood:3--stone:"), (Pairs{{"wood", "3"}}));
  EXPECT_EQ(SplitPairs("wood:3:extra-stone:4"), (Pairs{{"wood", "3"}, {"stone", "4"}}));
  EXPECT_EQ(SplitPairs(":5-wood-iron:2"), (Pairs{{"iron", "2"}}));
  EXPECT_TRUE(SplitPairs("").empty());
}

}  // namespace

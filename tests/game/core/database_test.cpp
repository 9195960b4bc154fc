// The save store: the persisted subset, typed reads of loaded values, the two stores and what
// happens when one of them is missing or damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/source_dir.h"
#include "common/save_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"
#include "game/core/database.h"
#include "game/core/game_playtime_controller.h"
#include "game/core/save/nrbf_save_file.h"

namespace {

// One member for each kind of field the record tests cover. The initialisers matter too: a field
// that is absent from the loaded text stays at its default, so a record read from partial text
// still has defined contents.
struct TestOrder {
  std::string itemId;
  int32_t amount = 0;
  int64_t big = 0;
  float rate = 0.0f;
  bool done = false;
  eng::DateTime due;
  game::StringIntMap costs;
  std::vector<int32_t> steps;
  // Dates are compared by ticks and by kind, because a UTC and a local time can share the same
  // ticks and still be different values. The list comparison in ExpectEveryKind uses this operator
  // for each element.
  bool operator==(const TestOrder& o) const {
    return itemId == o.itemId && amount == o.amount && big == o.big && rate == o.rate && done == o.done &&
           due.Ticks() == o.due.Ticks() && due.Kind() == o.due.Kind() && costs == o.costs && steps == o.steps;
  }
};

}  // namespace

// Ties each field name in the save text to a member. The order of the tuple is the order in which
// the fields are written, so renaming or moving an entry also changes the literal text expected by
// the first test. An explicit specialization cannot sit inside the unnamed namespace, which is why
// that namespace is closed above and opened again below.
template <>
struct game::SaveRecord<TestOrder> {
  static constexpr auto fields = std::make_tuple(
      game::SaveField("itemId", &TestOrder::itemId), game::SaveField("amount", &TestOrder::amount),
      game::SaveField("big", &TestOrder::big), game::SaveField("rate", &TestOrder::rate),
      game::SaveField("done", &TestOrder::done), game::SaveField("due", &TestOrder::due),
      game::SaveField("costs", &TestOrder::costs), game::SaveField("steps", &TestOrder::steps));
};

namespace {

using game::Database;
using game::StringIntMap;
using OrderList = std::vector<TestOrder>;
using testing_support::SaveTest;

// The fraction is counted in units of 100 ns: 1 is written as .0000001 and 1234500 as .12345. The
// check is an EXPECT because a fatal ASSERT can only be used in a function returning void.
eng::DateTime Utc(int y, int mo, int d, int h, int mi, int s, int64_t frac = 0) {
  eng::DateTime t;
  EXPECT_TRUE(eng::DateTime::FromParts(y, mo, d, h, mi, s, frac, eng::DateTimeKind::Utc, t));
  return t;
}

// Builds a new list on each call, so the list a test compares against is never the one the store
// holds and may have changed.
std::shared_ptr<OrderList> SampleOrders() {
  auto list = std::make_shared<OrderList>();
  // The values sit at the edges of their kinds: 1 << 40 is 1099511627776, which needs more than 32
  // bits, 0.25 has an exact binary form, and the date carries a single 100 ns unit.
  list->push_back(TestOrder{"wood", 12, int64_t{1} << 40, 0.25f, true, Utc(2025, 3, 4, 5, 6, 7, 1), {{"wood", 3}, {"stone", -1}}, {1, 2}});
  // Covers what the first record leaves out: quotes that must be escaped, negative integers, a
  // date without a fraction, and an empty map and list, which are written as {} and [] and not
  // dropped.
  list->push_back(TestOrder{"stone \"big\"", -3, -1, 2.0f, false, Utc(2025, 12, 31, 23, 59, 59), {}, {}});
  return list;
}

// One key of each kind, all persisted.
void FillEveryKind(Database& db) {
  db.SetData("flag", true, true);
  db.SetData("level", int32_t{7}, true);
  db.SetData("sc_wallet", int64_t{9007199254740993}, true);  // not representable as a double
  db.SetData("volume", 0.5f, true);
  // A float with a whole value is written as 3.0, not 3, so the text still shows that it is a
  // float.
  db.SetData("whole", 3.0f, true);
  db.SetData("language", "fr", true);
  db.SetData("stacked_t_5", Utc(2024, 7, 1, 9, 5, 3, 1234500), true);
  // The keys are deliberately out of alphabetical order and one count is 0: the text must keep the
  // insertion order and must not drop the zero entry.
  db.SetData("inventory", std::make_shared<StringIntMap>(StringIntMap{{"wood", 5}, {"gold", 0}, {"axe", 1}}), true);
  db.SetData("b_order_5", SampleOrders(), true);
}

// The type of the default picks the kind that is read. Each default differs from the stored value,
// so a read that silently falls back to its default fails here.
void ExpectEveryKind(Database& db) {
  EXPECT_EQ(db.GetData("flag", false), true);
  EXPECT_EQ(db.GetData("level", int32_t{0}), 7);
  EXPECT_EQ(db.GetData("sc_wallet", int64_t{0}), 9007199254740993);
  EXPECT_EQ(db.GetData("volume", 0.0f), 0.5f);
  EXPECT_EQ(db.GetData("whole", 0.0f), 3.0f);
  EXPECT_EQ(db.GetData("language", ""), "fr");
  eng::DateTime t = db.GetData("stacked_t_5", eng::DateTime());
  EXPECT_EQ(t.Ticks(), Utc(2024, 7, 1, 9, 5, 3, 1234500).Ticks());
  EXPECT_EQ(t.Kind(), eng::DateTimeKind::Utc);
  auto inventory = db.GetData("inventory", std::shared_ptr<StringIntMap>());
  // A fatal failure leaves only this helper, not the test that called it. It is here to keep the
  // next line from dereferencing null.
  ASSERT_TRUE(inventory);
  EXPECT_EQ(*inventory, (StringIntMap{{"wood", 5}, {"gold", 0}, {"axe", 1}}));
  auto orders = db.GetData("b_order_5", std::shared_ptr<OrderList>());
  ASSERT_TRUE(orders);
  EXPECT_EQ(*orders, *SampleOrders());
}

using DatabaseTest = SaveTest;

TEST_F(DatabaseTest, SaveTextIsCompactAndInTheOrderKeysWerePersisted) {
  Db().SetData("sc_wallet", int64_t{120}, true);
  // Stored with the persist flag off, so it must be absent from the text even though it was set
  // between two persisted keys.
  Db().SetData("session_only", int32_t{1}, false);
  Db().SetData("volume", 0.5f, true);
  EXPECT_EQ(Db().SerializeSaveData(), R"({"sc_wallet":{"value":120},"volume":{"value":0.5}})");

  // Nothing has been written to storage yet, so the restart drops the keys set above. That is why
  // sc_wallet comes third in the next text instead of first.
  Restart();
  FillEveryKind(Db());
  EXPECT_EQ(Db().SerializeSaveData(),
            R"({"flag":{"value":true},"level":{"value":7},"sc_wallet":{"value":9007199254740993},)"
            R"("volume":{"value":0.5},"whole":{"value":3.0},"language":{"value":"fr"},)"
            R"("stacked_t_5":{"value":"2024-07-01T09:05:03.12345Z"},)"
            R"("inventory":{"value":{"wood":5,"gold":0,"axe":1}},)"
            R"("b_order_5":{"value":[)"
            R"({"itemId":"wood","amount":12,"big":1099511627776,"rate":0.25,"done":true,"due":"2025-03-04T05:06:07.0000001Z","costs":{"wood":3,"stone":-1},"steps":[1,2]},)"
            R"({"itemId":"stone \"big\"","amount":-3,"big":-1,"rate":2.0,"done":false,"due":"2025-12-31T23:59:59Z","costs":{},"steps":[]}]}})");
}

TEST_F(DatabaseTest, PersistedSubsetFollowsTheFirstSaveRequest) {
  auto& db = Db();
  // Set first but not persisted, so it takes no place in the save order. The key early joins the
  // persisted set before it and therefore comes first in the text.
  db.SetData("later", int32_t{1}, false);
  db.SetData("early", int32_t{1}, true);
  db.SetData("later", int32_t{2}, true);   // joins the persisted set now
  db.SetData("early", int32_t{3}, false);  // stays persisted, with the new value
  db.SetData("never", int32_t{4}, false);
  EXPECT_EQ(db.SerializeSaveData(), R"({"early":{"value":3},"later":{"value":2}})");

  ASSERT_TRUE(db.ForceWriteSave());
  Restart();
  EXPECT_EQ(Db().GetData("early", int32_t{0}), 3);
  EXPECT_EQ(Db().GetData("later", int32_t{0}), 2);
  EXPECT_FALSE(Db().HasKey("never"));

  Db().RemoveData("early");
  // Removing a key that does not exist must be harmless.
  Db().RemoveData("absent");
  EXPECT_EQ(Db().GetData("early", int32_t{-1}), -1);
  // The key was persisted before its removal. Had the removal dropped only the value, this call
  // with the flag off would have left it persisted, as it did for early in the first half of the
  // test.
  Db().SetData("early", int32_t{5}, false);
  EXPECT_FALSE(Db().IsPersisted("early")) << "a removed key starts again outside the persisted set";
}

TEST_F(DatabaseTest, EveryKindSurvivesARestartThroughTheFile) {
  FillEveryKind(Db());
  ASSERT_TRUE(Db().ForceWriteSave());
  // Only the file: the copy must not be what makes this pass.
  eng::Preferences::DeleteAll();
  eng::Preferences::Save();
  Restart();
  // The capture has to exist before the first Db() call after a restart, because that is when
  // errors from loading are logged.
  eng::LogCapture log;
  ExpectEveryKind(Db());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  // Converted values save back to the same text.
  std::string first = Db().SerializeSaveData();
  // The text in first comes from values that the reads above have converted. After this write and
  // restart nothing is read before serializing, so the second text comes from values still in
  // their loaded form, and the two must match.
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  EXPECT_EQ(Db().SerializeSaveData(), first) << "loaded, unconverted values must write back unchanged";
}

TEST_F(DatabaseTest, ThePreferenceCopyStandsInForAMissingOrDamagedFile) {
  // An empty fileBytes is ambiguous, so the loop goes by the case name: missing deletes the file,
  // empty file writes zero bytes, and truncated and foreign record get their bytes inside the
  // loop. The two JSON cases wrap their text in a well-formed record, so that only the parsing of
  // the text inside can fail.
  struct Case {
    const char* name;
    std::string fileBytes;  // empty: no file
    bool reportsError;
  } cases[] = {
      {"missing", "", false},
      {"empty file", "", true},
      {"truncated", "", true},
      {"garbage", "\x7f" "ELF not a save at all", true},
      {"foreign record", "", true},
      {"bad json inside", game::nrbf::WriteSaveRuntimeData(std::string_view(R"({"level":{"value":1)")), true},
      {"json of the wrong shape", game::nrbf::WriteSaveRuntimeData(std::string_view(R"([1,2,3])")), true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::EraseSaveFiles();
    Restart();
    FillEveryKind(Db());
    // Writes both stores. Only the file is damaged afterwards, so the preference copy still holds
    // every key.
    ASSERT_TRUE(Db().ForceWriteSave());
    const std::string good = *eng::ReadFile(Database::SavePath());
    // Half of a real save starts with valid bytes and then breaks off, unlike the garbage case,
    // which is wrong from its first byte.
    if (std::string(c.name) == "truncated") c.fileBytes = good.substr(0, good.size() / 2);
    if (std::string(c.name) == "foreign record") {
      c.fileBytes = *eng::ReadFile(testing_support::SourceDir() +
                                   "/tests/game/core/nrbf_vectors/genuine_quartznet_KeyTest_two_strings.bin");
    }
    if (std::string(c.name) == "missing") ASSERT_TRUE(eng::RemoveFile(Database::SavePath()));
    else ASSERT_TRUE(eng::WriteFileAtomic(Database::SavePath(), c.fileBytes));

    Restart();
    eng::LogCapture log;
    ExpectEveryKind(Db());
    // A missing file is a normal state and logs nothing. A damaged one is reported exactly once,
    // with its path, although the copy then supplies all the values.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), c.reportsError ? 1 : 0);
    if (c.reportsError) {
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, Database::SavePath()));
    }
  }
}

TEST_F(DatabaseTest, LocalDateTimesSurviveARestartThroughEitherStore) {
  eng::DateTime winter, summer;
  // One date in January and one in July, so that in a time zone with daylight saving the two have
  // different offsets from UTC. Both must come back with the same local ticks.
  ASSERT_TRUE(eng::DateTime::FromParts(2024, 1, 15, 8, 30, 0, 0, eng::DateTimeKind::Local, winter));
  // 23:59:59.9999999 is the last tick of the day, so rounding the fraction up anywhere on the way
  // would move the value into the next day.
  ASSERT_TRUE(eng::DateTime::FromParts(2024, 7, 15, 23, 59, 59, 9999999, eng::DateTimeKind::Local, summer));
  for (bool throughFile : {true, false}) {
    SCOPED_TRACE(throughFile ? "file" : "preference copy");
    testing_support::EraseSaveFiles();
    Restart();
    Db().SetData("chest_opened", winter, true);
    Db().SetData("stacked_t_3", summer, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    // ForceWriteSave fills both stores. Deleting the file leaves the copy as the only source for
    // the second pass.
    if (!throughFile) {
      ASSERT_TRUE(eng::RemoveFile(Database::SavePath()));
    }
    Restart();
    for (const auto& [key, expected] : {std::pair{"chest_opened", winter}, std::pair{"stacked_t_3", summer}}) {
      const eng::DateTime back = Db().GetData(key, eng::DateTime());
      EXPECT_EQ(back.Ticks(), expected.Ticks()) << key;
      EXPECT_EQ(back.Kind(), eng::DateTimeKind::Local) << key;
    }
  }
}

TEST_F(DatabaseTest, NonAsciiTextSurvivesARestartThroughEitherStore) {
  // Holds UTF-8 sequences of two, three and four bytes. The four-byte character lies outside the
  // 16-bit range, where an encoding through UTF-16 needs a surrogate pair.
  const std::string name = "Fran\xC3\xA7ois \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8F\xB0";
  for (bool throughFile : {true, false}) {
    SCOPED_TRACE(throughFile ? "file" : "preference copy");
    testing_support::EraseSaveFiles();
    Restart();
    Db().SetData("castle_name", name, true);
    Db().SetData("included_\xC3\x96l", true, true);
    // The literal is split before the e because a hex escape takes in every hex digit that follows
    // it, and the e would otherwise become part of \xA9. Together with the lines above, this puts
    // non-ASCII text in a value, a top-level key and a map key.
    Db().SetData("inventory", std::make_shared<StringIntMap>(StringIntMap{{"\xC3\xA9p\xC3\xA9" "e", 2}}), true);
    ASSERT_TRUE(Db().ForceWriteSave());
    if (!throughFile) {
      ASSERT_TRUE(eng::RemoveFile(Database::SavePath()));
    }
    Restart();
    eng::LogCapture log;
    EXPECT_EQ(Db().GetData("castle_name", ""), name);
    EXPECT_TRUE(Db().GetData("included_\xC3\x96l", false));
    auto inventory = Db().GetData("inventory", std::shared_ptr<StringIntMap>());
    ASSERT_TRUE(inventory);
    EXPECT_EQ(inventory->Get("\xC3\xA9p\xC3\xA9" "e"), 2);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  }
}

// One byte that is not UTF-8, from a damaged file or built into a key by the game, must never
// make a save fail or throw: the file counts as damaged, and an entry that cannot be stored is
// named and left out while the rest is saved to both stores.
TEST_F(DatabaseTest, TextThatIsNotUtf8NeverTakesTheSaveDown) {
  // The arrange functions capture nothing, so Db() and Restart() must be callable without a
  // fixture object. An ASSERT that fails inside one of them leaves only that function, and the
  // loop goes on.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    const char* errorNames;  // a fragment of the error logged on the way
  } cases[] = {
      {"a flipped bit in the file",
       [] {
         Db().SetData("level", int32_t{7}, true);
         ASSERT_TRUE(Db().ForceWriteSave());  // the good copy
         // The byte 0xff never occurs in UTF-8. Here level is 1 while the good copy has 7, so the
         // later read of 7 proves that the damaged file is rejected as a whole and not used in
         // part.
         const std::string bad = "{\"language\":{\"value\":\"fr\xff\"},\"level\":{\"value\":1}}";
         ASSERT_TRUE(eng::WriteFileAtomic(Database::SavePath(), game::nrbf::WriteSaveRuntimeData(std::string_view(bad))));
         Restart();
         EXPECT_FALSE(Db().HasKey("language"));
       },
       "invalid UTF-8"},
      {"a key built from foreign bytes",
       [] {
         Db().SetData("level", int32_t{7}, true);
         // 0xc3 announces a two-byte character, but no second byte follows. The log is expected to
         // show the byte as the readable text \xc3.
         Db().SetData(std::string("included_obj\xc3"), true, true);
       },
       "included_obj\\xc3"},
      {"a text value", [] {
         Db().SetData("level", int32_t{7}, true);
         Db().SetData("castle_name", std::string("fort\xff"), true);
       },
       "castle_name"},
      {"a key inside a collection",
       [] {
         Db().SetData("level", int32_t{7}, true);
         // These are the first two bytes of a three-byte character. The error is expected to name
         // the entry that holds the map, since that is the unit that is left out.
         Db().SetData("inventory", std::make_shared<StringIntMap>(StringIntMap{{"\xe6\x97", 1}}), true);
       },
       "inventory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::EraseSaveFiles();
    Restart();
    // Must come before arrange, because the first case logs its error while loading inside
    // arrange, whereas the others log theirs during the save below.
    eng::LogCapture log;
    c.arrange();
    bool saved = false;
    EXPECT_NO_THROW(saved = Db().ForceWriteSave());
    EXPECT_TRUE(saved);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.errorNames));
    // The file has to be read first, as the second pass deletes it to reach the copy. A reload
    // without errors shows that the text written to each store is valid again.
    for (bool throughFile : {true, false}) {
      if (!throughFile) {
        ASSERT_TRUE(eng::RemoveFile(Database::SavePath()));
      }
      Restart();
      eng::LogCapture reload;
      EXPECT_EQ(Db().GetData("level", int32_t{0}), 7) << (throughFile ? "file" : "preference copy");
      EXPECT_EQ(reload.Count(eng::LogLevel::Error), 0);
    }
  }
}

TEST_F(DatabaseTest, DamagedPreferenceCopyGivesAnEmptyStore) {
  // The text breaks off inside the value. With no file to read and a copy that cannot be parsed,
  // the store has to start empty and log the error instead of failing.
  eng::Preferences::SetString(Database::PREFS_KEY, R"({"level":{"value":)");
  eng::Preferences::Save();
  Restart();
  eng::LogCapture log;
  EXPECT_EQ(Db().GetData("level", int32_t{-1}), -1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "save_runtime_data"));
}

TEST_F(DatabaseTest, EmptyOrNullTextInTheFileMeansAnEmptyStore) {
  // The record is intact and holds either an empty string or null. That counts as a valid save
  // with no keys, unlike a file of zero bytes, which is damaged and makes the store turn to the
  // copy.
  for (std::optional<std::string_view> text : {std::optional<std::string_view>(""), std::optional<std::string_view>()}) {
    testing_support::EraseSaveFiles();
    // The copy holds 9, so a fallback to it would show up as 9 where the default of -1 is
    // expected.
    eng::Preferences::SetString(Database::PREFS_KEY, R"({"level":{"value":9}})");
    eng::Preferences::Save();
    ASSERT_TRUE(eng::WriteFileAtomic(Database::SavePath(), game::nrbf::WriteSaveRuntimeData(text)));
    Restart();
    eng::LogCapture log;
    EXPECT_EQ(Db().GetData("level", int32_t{-1}), -1) << "the preference copy must not be consulted";
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  }
}

TEST_F(DatabaseTest, NothingStoredAnywhereGivesEveryDefault) {
  eng::LogCapture log;
  EXPECT_EQ(Db().GetData("sc_wallet", int64_t{42}), 42);
  EXPECT_EQ(Db().GetData("language", "en"), "en");
  EXPECT_EQ(Db().GetData("inventory", std::shared_ptr<StringIntMap>()), nullptr);
  EXPECT_EQ(Db().SerializeSaveData(), "{}");
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(DatabaseTest, LoadedCollectionsAreConvertedOnceAndSharedWithTheCaller) {
  FillEveryKind(Db());
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  auto orders = Db().GetData("b_order_5", std::shared_ptr<OrderList>());
  ASSERT_TRUE(orders);
  // Comparing shared pointers compares addresses, so this requires the very same list object and
  // not just equal contents.
  EXPECT_EQ(Db().GetData("b_order_5", std::shared_ptr<OrderList>()), orders) << "the second read finds the converted list";
  // A change made through the caller's handle reaches the next save without another SetData.
  orders->at(0).amount = 99;
  Db().GetData("inventory", std::shared_ptr<StringIntMap>())->Set("gem", 4);
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  EXPECT_EQ(Db().GetData("b_order_5", std::shared_ptr<OrderList>())->at(0).amount, 99);
  EXPECT_EQ(Db().GetData("inventory", std::shared_ptr<StringIntMap>())->Get("gem"), 4);
}

TEST_F(DatabaseTest, IntegerKindsReadBackFromTheirLoadedForm) {
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the minimum cannot
  // be written as one negated int literal.
  Db().SetData("level", int32_t{-2147483647 - 1}, true);
  Db().SetData("stamp", int64_t{-1}, true);
  Db().SetData("volume", 1.0f, true);
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  eng::LogCapture log;
  EXPECT_EQ(Db().GetData("level", int32_t{0}), -2147483647 - 1);
  // The repeat is intended: the first read starts from the loaded form, the second from whatever
  // the first one left in the store.
  EXPECT_EQ(Db().GetData("level", int32_t{0}), -2147483647 - 1);
  EXPECT_EQ(Db().GetData("stamp", int64_t{0}), -1);
  EXPECT_EQ(Db().GetData("volume", 0.0f), 1.0f);
  EXPECT_EQ(Db().GetData("volume", int32_t{0}), 1) << "a whole number written as 1.0 still reads as an integer";
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(DatabaseTest, AValueThatCannotBeReadAsTheAskedKindGivesTheDefault) {
  // The last number is 2 to the power of 32, a valid integer that is too large for the int32_t
  // being asked for, so its error differs from the one for a wrong type.
  struct Case {
    const char* json;  // the stored value as the save text holds it
    const char* fragment;
  } cases[] = {
      {R"("abc")", "expected an integer, found a string"},
      {"2.5", "fractional"},
      {"4294967296", "does not fit a 32-bit integer"},
      {R"({"a":1})", "expected an integer, found an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    // Loading succeeds for each of these, since the text is valid JSON. The mismatch only comes to
    // light when GetData asks for a particular type.
    ASSERT_TRUE(Db().LoadJsonText(std::string(R"({"k":{"value":)") + c.json + "}}", error)) << error;
    eng::LogCapture log;
    EXPECT_EQ(Db().GetData("k", int32_t{5}), 5);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.fragment));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "\"k\""));
    EXPECT_EQ(Db().SerializeSaveData(), std::string(R"({"k":{"value":)") + c.json + "}}") << "the stored value is kept";
  }
  // A record list names the element and field at fault.
  std::string error;
  ASSERT_TRUE(Db().LoadJsonText(R"({"o":{"value":[{"amount":1},{"amount":"x"}]}})", error));
  eng::LogCapture log;
  // The first element is valid, yet the result is null: one bad element rejects the whole list
  // instead of giving a shortened one. Elements are counted from 0 in the message, so [1] is the
  // second.
  EXPECT_EQ(Db().GetData("o", std::shared_ptr<OrderList>()), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "[1].amount: expected an integer")) << log.entries()[0].message;
  // And the same key still reads as what it really is.
  Db().SetData("name", "abc", true);
  EXPECT_EQ(Db().GetData("name", int64_t{3}), 3);
  EXPECT_EQ(Db().GetData("name", ""), "abc");
}

// A value of the file that does not read as its kind is damage: the copy written beside it
// stands in, and the next save puts the good value back into both stores.
TEST_F(DatabaseTest, AFileValueOfTheWrongKindIsTakenFromTheCopy) {
  struct Case {
    const char* name;
    const char* copyWallet;  // the copy's text for sc_wallet; null: the copy lacks the key
    int64_t read;
  } cases[] = {
      {"a good copy stands in", "138", 138},
      {"a copy as damaged gives the default", R"("abc")", 0},
      {"a copy without the key gives the default", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::EraseSaveFiles();
    Restart();
    const std::string others = R"("level":{"value":7})";
    const std::string copy = c.copyWallet ? "{" + others + R"(,"sc_wallet":{"value":)" + c.copyWallet + "}}" : "{" + others + "}";
    eng::Preferences::SetString(Database::PREFS_KEY, copy);
    ASSERT_TRUE(eng::Preferences::Save());
    ASSERT_TRUE(eng::WriteFileAtomic(Database::SavePath(), game::nrbf::WriteSaveRuntimeData(std::string_view(
                                                                "{" + others + R"(,"sc_wallet":{"value":"abc"}})"))));
    Restart();
    eng::LogCapture log;
    EXPECT_EQ(Db().GetData("sc_wallet", int64_t{0}), c.read);
    EXPECT_EQ(Db().GetData("level", int32_t{0}), 7);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "\"sc_wallet\""));
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    EXPECT_EQ(Db().GetData("sc_wallet", int64_t{0}), c.read) << "what was read is what is saved";
  }

  // Erased progress does not come back through the copy.
  testing_support::EraseSaveFiles();
  Restart();
  eng::Preferences::SetString(Database::PREFS_KEY, R"({"sc_wallet":{"value":138}})");
  ASSERT_TRUE(eng::Preferences::Save());
  ASSERT_TRUE(eng::WriteFileAtomic(Database::SavePath(),
                                   game::nrbf::WriteSaveRuntimeData(std::string_view(R"({"sc_wallet":{"value":"abc"}})"))));
  Restart();
  Db().ForceResetSave();
  EXPECT_EQ(Db().GetData("sc_wallet", int64_t{0}), 0);
}

TEST_F(DatabaseTest, RecordsTolerateMissingAndUnknownFields) {
  std::string error;
  // Three deviations in one record: itemId and others are absent, retired is no field of
  // TestOrder, and steps is null. Each leaves the member concerned at its default and the list
  // still loads.
  ASSERT_TRUE(Db().LoadJsonText(R"({"o":{"value":[{"amount":4,"retired":"x","steps":null}]}})", error));
  auto orders = Db().GetData("o", std::shared_ptr<OrderList>());
  ASSERT_TRUE(orders);
  ASSERT_EQ(orders->size(), 1u);
  EXPECT_EQ(orders->at(0).amount, 4);
  EXPECT_EQ(orders->at(0).itemId, "");
  EXPECT_TRUE(orders->at(0).steps.empty());
}

TEST_F(DatabaseTest, ResetErasesStorageButKeepsTheSessionsValues) {
  FillEveryKind(Db());
  ASSERT_TRUE(Db().ForceWriteSave());
  // A key that has nothing to do with the save, used to show that a reset clears all preferences
  // and not just the save's own entry.
  eng::Preferences::SetInt("other_key", 3);
  eng::Preferences::Save();

  Db().ForceResetSave();
  ExpectEveryKind(Db());
  EXPECT_FALSE(eng::FileExists(Database::SavePath()));
  EXPECT_FALSE(eng::Preferences::HasKey(Database::PREFS_KEY));
  EXPECT_FALSE(eng::Preferences::HasKey("other_key"));
  // The values can still be read, but their keys are no longer persisted, so a save made now
  // writes an empty store.
  EXPECT_EQ(Db().SerializeSaveData(), "{}");

  Restart();
  EXPECT_EQ(Db().GetData("level", int32_t{-1}), -1) << "a restart after a reset finds nothing";
}

TEST_F(DatabaseTest, ForceReadSaveReturnsToWhatStorageHolds) {
  Db().SetData("level", int32_t{1}, true);
  ASSERT_TRUE(Db().ForceWriteSave());
  Db().SetData("level", int32_t{2}, true);
  Db().SetData("temp", true, false);
  // Replaces the store's contents instead of merging: level goes back from 2 to the saved 1, and
  // temp, which was never saved, disappears.
  Db().ForceReadSave();
  EXPECT_EQ(Db().GetData("level", int32_t{0}), 1);
  EXPECT_FALSE(Db().HasKey("temp"));
}

TEST_F(DatabaseTest, EverySaveCarriesTheLatestPlayTime) {
  // No SetData call follows, so ForceWriteSave itself has to copy the controller's value into the
  // store before it writes.
  game::GamePlaytimeController::Instance().PlayTime = 12.5f;
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  EXPECT_EQ(Db().GetData(game::GamePlaytimeController::PLAYTIME_KEY, 0.0f), 12.5f);
  // The copy is the bare save text, while the file wraps the same text in a binary record.
  EXPECT_EQ(eng::Preferences::GetString(Database::PREFS_KEY), Db().SerializeSaveData());
}

TEST_F(DatabaseTest, AFailedFileWriteIsReportedAndLeavesTheCopyAlone) {
  Db().SetData("level", int32_t{1}, true);
  ASSERT_TRUE(Db().ForceWriteSave());
  const std::string copyBefore = eng::Preferences::GetString(Database::PREFS_KEY);
  // A directory where the file should go: the rename over it fails.
  ASSERT_TRUE(eng::RemoveFile(Database::SavePath()));
  std::filesystem::create_directory(Database::SavePath());
  Db().SetData("level", int32_t{2}, true);
  eng::LogCapture log;
  // The copy may change only after the file has been written. After a failure both level 2 and the
  // error stay out of it, and it still matches the last good save.
  EXPECT_FALSE(Db().ForceWriteSave());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, Database::SavePath()));
  EXPECT_EQ(eng::Preferences::GetString(Database::PREFS_KEY), copyBefore);
  // Removes the directory so that it does not block the save path for later tests.
  std::filesystem::remove(Database::SavePath());
}

}  // namespace

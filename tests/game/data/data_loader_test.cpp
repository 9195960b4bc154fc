/*
 * Feeds DataLoader small tables held in memory and checks what it makes of them: typed rows,
 * look-ups by id or index, worker slots, localized texts and load errors. A typical test takes
 * ValidFiles, swaps in one file through With and builds a Loaded, whose DataLoader reads the
 * tables in its constructor, so LoadedCleanly is checked before the look-ups. Error cases compare
 * the file, line, column and problem kept in LoadErrors. One test uses the shared instance over
 * the shipped tables instead and destroys it at the end.
 */
#include "game/data/data_loader.h"

#include <gtest/gtest.h>

#include <set>

#include "data_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

using data_fixture::Files;
using data_fixture::Serve;
using data_fixture::ValidFiles;
using game::DataLoader;

constexpr const char* kLevels = "Data/Game_Data/LEVELS";
constexpr const char* kBuildings = "Data/Game_Data/BUILDING_UPGRADE";
// Ends with a line break so that rows can be appended directly. The last row must go without one,
// because the loader rejects a line break at the end of a table.
const std::string kLevelHeader =
    "index,scWin,scLose,isBoss,glyphRewardAmount,glyphRewards,spawnDelay,scDropAmountPerKill,powerScale,"
    "enemyPrefabs,enemyCount,glyphIds\n";
// Thirteen columns, so a row needs twelve commas to reach rewards, however many of its cells are
// empty.
const std::string kBuildingHeader =
    "level,id,name,harvestId,unitPrefab,xp,unitCount,stackMaxSize,minPlayerLevel,unlockLevel,upgradeTime,order,rewards\n";

// Lays one text over the valid fixture: a known path is replaced, a new one is added. The other
// files stay valid, so a load error points to this text.
Files With(std::string path, std::string text) {
  Files files = ValidFiles();
  files[std::move(path)] = std::move(text);
  return files;
}

// Keeps a loader together with the log capture that was active while it loaded.
struct Loaded {
  explicit Loaded(Files files, std::string sheet = "Game_Data", std::string language = "EN")
      : capture(true), data(std::move(sheet), Serve(std::move(files)), std::move(language)) {}
  // Declared before data because members are constructed in declaration order. The loader reads
  // and logs in its constructor, so with the two swapped the capture would start too late to hold
  // the error messages.
  eng::LogCapture capture;
  DataLoader data;
};

TEST(DataLoader, LoadsEveryTableOfTheFixture) {
  Loaded l(ValidFiles());
  const DataLoader& d = l.data;
  // The streamed part is evaluated only when the assertion fails, so front() is not called on an
  // empty error list here.
  ASSERT_TRUE(d.LoadedCleanly()) << d.LoadErrors().front().what();
  ASSERT_EQ(d.LevelData.size(), 2u);
  const game::LevelData* boss = d.GetLevelData(1);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->BossLevel);
  EXPECT_EQ(boss->ScWin, 60);
  EXPECT_EQ(boss->GlyphRewardAmount, 2);
  EXPECT_EQ(boss->GlyphReward, (std::vector<std::string>{"line_h", "line_v"}));
  ASSERT_EQ(boss->WaveData.size(), 2u);
  EXPECT_EQ(boss->WaveData[0].EnemyPrefabs, (std::vector<std::string>{"melee", "range"}));
  // Lists in a cell are split at ':' and pair up by position: melee:range with 2:1 means two melee
  // and one range.
  EXPECT_EQ(boss->WaveData[0].EnemyCount, (std::vector<int32_t>{2, 1}));
  EXPECT_FLOAT_EQ(boss->WaveData[1].PowerScale, 1.5f);
  EXPECT_EQ(boss->WaveData[1].ScDropAmountPerKill, 4);
  EXPECT_FALSE(d.GetLevelData(0)->BossLevel);  // empty optional cell keeps the default

  EXPECT_EQ(d.GetTechData("hp_1")->Stat, game::HeroStat::HP);
  // The integer overload counts rows from 0 in table order. The fixture has two, so 2 and -1 lie
  // outside and give null.
  EXPECT_EQ(d.GetTechData(1)->Id, "hp_1");
  EXPECT_EQ(d.GetTechData(2), nullptr);
  EXPECT_EQ(d.GetTechData(-1), nullptr);
  EXPECT_EQ(d.GetTechData("nope"), nullptr);

  EXPECT_TRUE(d.GetItemData("wood")->showOnHUD);
  EXPECT_FALSE(d.GetItemData("stone")->showOnHUD);
  EXPECT_FLOAT_EQ(d.GetLevelXPData(1)->expandCircleBy, 8.0f);
  // A level without a row gives null here, unlike GetLevelData, which draws a substitute past the
  // end of its table.
  EXPECT_EQ(d.GetLevelXPData(2), nullptr);
  // Filled by TryGetWorkerData on a hit. harvestCarry is read before the second call, so nothing
  // here depends on what a miss leaves in the pointer.
  const game::WorkerData* worker = nullptr;
  EXPECT_TRUE(d.TryGetWorkerData("miner", worker));
  EXPECT_EQ(worker->harvestCarry, 3);
  EXPECT_FALSE(d.TryGetWorkerData("ghost", worker));
  EXPECT_EQ(d.LocalizationData.at("Buildings.Hall"), "Hall");

  const game::BuildingUpgradeData* camp = d.GetBuildingUpgradeData("camp", 1, false);
  ASSERT_NE(camp, nullptr);
  // The name cell holds just Camp; the loader puts "Buildings." in front to form the localization
  // key.
  EXPECT_EQ(camp->name, "Buildings.Camp");
  EXPECT_EQ(camp->upgradeTime, 60);
  // The cell wood:40-stone:10 is split at '-' into orders and at ':' into item and amount, which
  // makes the second order 10 stone.
  ASSERT_EQ(camp->orders.size(), 2u);
  EXPECT_EQ(camp->orders[1].itemId, "stone");
  EXPECT_EQ(camp->orders[1].targetAmount, 10);
  ASSERT_EQ(camp->rewards.size(), 1u);
  EXPECT_EQ(camp->rewards[0].amount, 5);
  const game::BuildingUpgradeData* hall = d.GetBuildingUpgradeData("hall", 0, false);
  EXPECT_EQ(hall->unitCount, 0);  // empty optional integers stay 0
  EXPECT_TRUE(hall->rewards.empty());
}

TEST(DataLoader, InterleavedLevelRowsKeepTheirWavesInTableOrder) {
  // Rows of levels 0 and 1 alternate, so grouping has to go by index and not by neighbouring rows.
  // The last row leaves scWin and scLose empty, which is accepted because level 1 already has its
  // first row. powerScale runs from 1 to 4 down the table to tell the waves apart.
  Loaded l(With(kLevels, kLevelHeader +
                             "0,10,1,,,a,1,1,1,melee,1,a\n"
                             "1,20,2,,,a,1,1,2,melee,1,a\n"
                             "0,99,99,True,,b,1,1,3,melee,1,a\n"
                             "1,,,,,,1,1,4,melee,1,a"));
  ASSERT_TRUE(l.data.LoadedCleanly()) << l.data.LoadErrors().front().what();
  const game::LevelData* first = l.data.GetLevelData(0);
  const game::LevelData* second = l.data.GetLevelData(1);
  ASSERT_EQ(first->WaveData.size(), 2u);
  ASSERT_EQ(second->WaveData.size(), 2u);
  // Level 0 owns the first and third rows, level 1 the second and fourth.
  EXPECT_FLOAT_EQ(first->WaveData[0].PowerScale, 1.0f);
  EXPECT_FLOAT_EQ(first->WaveData[1].PowerScale, 3.0f);
  EXPECT_FLOAT_EQ(second->WaveData[0].PowerScale, 2.0f);
  EXPECT_FLOAT_EQ(second->WaveData[1].PowerScale, 4.0f);
  // Only a level's first row sets its rewards.
  EXPECT_EQ(first->ScWin, 10);
  EXPECT_FALSE(first->BossLevel);
  EXPECT_EQ(first->GlyphReward, std::vector<std::string>{"a"});
}

TEST(DataLoader, PastTheLastLevelPlaysOneOfTheLastFive) {
  std::string levels = kLevelHeader;
  for (int i = 0; i < 10; ++i) levels += std::to_string(i) + ",1,1,,,,1,1,1,melee,1,a\n";
  // Drops the line break after the last row, which would count as an empty line and fail the load.
  levels.pop_back();
  Loaded l(With(kLevels, levels));
  ASSERT_TRUE(l.data.LoadedCleanly());
  // A fixed seed gives the same draws, and so the same set of levels seen, on each run.
  eng::Random::InitState(12345);
  // Each index past the table is drawn once: every later call, from the level, its HUD or the
  // chapter strip, gets the same level. Over many indices the draws cover the last five.
  std::set<int32_t> seen;
  // Ten rows make levels 5 to 9 the candidates, and 400 indices past the end leave ample chance
  // for each of them to turn up.
  for (int32_t index = 10; index < 410; ++index) {
    const int32_t drawn = l.data.GetLevelData(index)->Index;
    seen.insert(drawn);
    for (int again = 0; again < 3; ++again) ASSERT_EQ(l.data.GetLevelData(index)->Index, drawn) << index;
  }
  EXPECT_EQ(seen, (std::set<int32_t>{5, 6, 7, 8, 9}));
  EXPECT_EQ(l.data.GetLevelData(3)->Index, 3);

  // With fewer than five levels the draw stays on the table.
  Loaded two(With(kLevels, kLevelHeader + "0,1,1,,,,1,1,1,melee,1,a\n1,1,1,,,,1,1,1,melee,1,a"));
  for (int i = 0; i < 100; ++i) {
    const game::LevelData* level = two.data.GetLevelData(7);
    ASSERT_NE(level, nullptr);
    // Counting five back from two levels would begin at -3, an index without a row, so the
    // non-null result matters as much as this upper limit.
    EXPECT_LE(level->Index, 1);
  }
  // substr cuts off the header's own line break, which leaves a table with columns but no rows.
  // There is no level to draw from then, so even index 0 gives null.
  Loaded none(With(kLevels, kLevelHeader.substr(0, kLevelHeader.size() - 1)));
  EXPECT_EQ(none.data.GetLevelData(0), nullptr);
}

TEST(DataLoader, WorkerSlotsOpenWhereTheWorkerCountRises) {
  // unitCount is the seventh cell. The loader accepts camp starting at level 1, although the data
  // check wants a building's levels to count from 0.
  Loaded l(With(kBuildings, kBuildingHeader +
                                "1,camp,Camp,wood,lumberjack,,0,10,,,,,\n"
                                "2,camp,Camp,wood,lumberjack,,1,10,,,,,\n"
                                "3,camp,Camp,wood,lumberjack,,1,10,,,,,\n"
                                "4,camp,Camp,wood,lumberjack,,3,10,,,,,\n"
                                // A drop opens nothing but lowers the bar for the next rise.
                                "0,mill,Mill,wood,lumberjack,,2,10,,,,,\n"
                                "1,mill,Mill,wood,lumberjack,,1,10,,,,,\n"
                                "2,mill,Mill,wood,lumberjack,,2,10,,,,,\n"
                                "0,hut,Hut,,,,0,0,,,,,"));
  ASSERT_TRUE(l.data.LoadedCleanly()) << l.data.LoadErrors().front().what();
  // Lists a building's slots as pairs of slot index and the level that opens it. A building
  // without slot data gives an empty list, so a missing entry shows up as a mismatch and not as a
  // null access.
  auto unlockLevels = [&](const char* id) {
    std::vector<std::pair<int32_t, int32_t>> slots;
    const game::BuildingSlotData* data = l.data.GetBuildingSlotData(id);
    if (!data) return slots;
    EXPECT_EQ(data->BuildingId, id);
    for (const auto& [index, slot] : data->SlotData) {
      EXPECT_EQ(slot.index, index);
      EXPECT_EQ(slot.cost, 0);
      slots.emplace_back(slot.index, slot.unlockLevel);
    }
    return slots;
  };
  using Slots = std::vector<std::pair<int32_t, int32_t>>;
  // The count goes 0, 1, 1, 3 over levels 1 to 4. The first rise opens slot 0 at level 2, the
  // equal count at level 3 opens nothing, and the rise by two opens slots 1 and 2 together at
  // level 4.
  EXPECT_EQ(unlockLevels("camp"), (Slots{{0, 2}, {1, 4}, {2, 4}}));
  // The count goes 2, 1, 2 over levels 0 to 2. Level 0 opens slots 0 and 1 at once. The rise at
  // level 2 is measured against the row before it and opens a new slot 2 rather than slot 1 again,
  // so the mill ends with three slots though its count never exceeds 2.
  EXPECT_EQ(unlockLevels("mill"), (Slots{{0, 0}, {1, 0}, {2, 2}}));
  EXPECT_EQ(l.data.GetBuildingSlotData("hut"), nullptr);  // never any slot
}

TEST(DataLoader, BuildingLevelLookUpsFallBackToTheTopLevel) {
  Loaded l(ValidFiles());
  const DataLoader& d = l.data;
  EXPECT_EQ(d.GetBuildingUpgradeData("camp").size(), 2u);
  EXPECT_TRUE(d.GetBuildingUpgradeData("nowhere").empty());
  EXPECT_EQ(d.GetBuildingUpgradeData("camp", 0, false)->level, 0);
  // The last argument asks for the fallback. Camp tops out at level 1, so level 5 gives null
  // without it and level 1 with it. An unknown id has no top level and stays null either way.
  EXPECT_EQ(d.GetBuildingUpgradeData("camp", 5, false), nullptr);
  EXPECT_EQ(d.GetBuildingUpgradeData("camp", 5, true)->level, 1);
  EXPECT_EQ(d.GetBuildingUpgradeData("nowhere", 0, true), nullptr);
}

TEST(DataLoader, DictionariesKeepTableOrder) {
  // The ids are in neither ascending nor descending order, so a container that sorts by key would
  // give alpha, mid, zeta and fail the comparison.
  Files files = With("Data/Game_Data/WORKERS",
                     "id,icon,harvestCarry,movementSpeed,harvestSpeed\n"
                     "zeta,i,1,1,1\nalpha,i,1,1,1\nmid,i,1,1,1");
  Loaded l(std::move(files));
  std::vector<std::string> order;
  for (const auto& [id, worker] : l.data.WorkerData) order.push_back(id);
  EXPECT_EQ(order, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  eng::Random::InitState(7);
  std::set<std::string> drawn;
  // Draws may repeat; 200 of them over three rows are enough to meet each worker at least once.
  for (int i = 0; i < 200; ++i) drawn.insert(l.data.GetRandomWorkerData()->id);
  EXPECT_EQ(drawn.size(), 3u);
}

TEST(DataLoader, TablesComeFromTheSheetFolderElseFromGameData) {
  Files files = ValidFiles();
  // Season holds this one table. The choice is made for a table as a whole: rows of the TECH in
  // Game_Data, such as dmg_1, are not merged in.
  files["Data/Season/TECH"] = "id,stat,value,cost\nseason_1,Coin,0.5,10";
  Loaded l(std::move(files), "Season");
  ASSERT_TRUE(l.data.LoadedCleanly()) << l.data.LoadErrors().front().what();
  EXPECT_EQ(l.data.sheetPath, "Season");
  EXPECT_NE(l.data.GetTechData("season_1"), nullptr);
  EXPECT_EQ(l.data.GetTechData("dmg_1"), nullptr);
  EXPECT_EQ(l.data.LevelData.size(), 2u);  // from Game_Data

  Loaded empty(ValidFiles(), "");
  EXPECT_EQ(empty.data.sheetPath, "Game_Data");
}

TEST(DataLoader, ALanguageFileShorterThanTheKeysSetsOnlyItsEntries) {
  // Ten keys k0 to k9 and English texts en0 to en9, but the German texts stop at de7. The
  // separator stands between entries, so the first one goes without it.
  std::string keys, english, german;
  for (int i = 0; i < 10; ++i) {
    keys += (i ? "\n\x1e" : "") + ("k" + std::to_string(i));
    english += (i ? "\n\x1e" : "") + ("en" + std::to_string(i));
    if (i < 8) german += (i ? "\n\x1e" : "") + ("de" + std::to_string(i));
  }
  Files files = ValidFiles();
  files["Data/Localization/LOCALIZATION_KEY"] = keys;
  files["Data/Localization/LOCALIZATION_DE"] = german;
  // The literal is split after \x1e because a hex escape takes in as many hex digits as follow,
  // and the e of "extra" is one.
  files["Data/Localization/LOCALIZATION_EN"] = english + "\n\x1e" "extra entries are ignored";
  Loaded l(files, "Game_Data", "de");  // codes are upper-cased to name the file
  ASSERT_TRUE(l.data.LoadedCleanly()) << l.data.LoadErrors().front().what();
  // Texts match keys by position, so k8 and k9 find no German entry. The first load leaves them
  // absent and does not fill in English.
  EXPECT_EQ(l.data.LocalizationData.size(), 8u);
  EXPECT_EQ(l.data.LocalizationData.at("k7"), "de7");
  EXPECT_FALSE(l.data.LocalizationData.contains("k8"));

  // Switching back to English fills everything; switching to German again keeps the English
  // texts of the keys German lacks.
  ASSERT_TRUE(l.data.ReloadLocalizationData("EN"));
  // Ten and not eleven, because the eleventh English entry has no key.
  EXPECT_EQ(l.data.LocalizationData.size(), 10u);
  ASSERT_TRUE(l.data.ReloadLocalizationData("DE"));
  // A reload writes over the existing map instead of clearing it first: k0 to k7 turn German,
  // while k8 and k9 keep what the English reload put there.
  EXPECT_EQ(l.data.LocalizationData.at("k0"), "de0");
  EXPECT_EQ(l.data.LocalizationData.at("k9"), "en9");
  // There is no file for FR, so the reload returns false and leaves the German texts in place. A
  // caller can go on showing the old language.
  EXPECT_FALSE(l.data.ReloadLocalizationData("FR"));
  EXPECT_EQ(l.data.LocalizationData.at("k0"), "de0");
}

TEST(DataLoader, AByteOrderMarkIsNotPartOfTheFirstColumn) {
  // The UTF-8 byte order mark stands in front of the header. Left in place, it would become part
  // of the first column's name and the id column would seem to be missing.
  Loaded l(With("Data/Game_Data/TECH", "\xEF\xBB\xBFid,stat,value,cost\nx,Luck,0.1,5"));
  ASSERT_TRUE(l.data.LoadedCleanly()) << l.data.LoadErrors().front().what();
  EXPECT_NE(l.data.GetTechData("x"), nullptr);
}

// Every malformed input stops the load with an error naming the file, the line and the column.
TEST(DataLoader, MalformedTablesStopTheLoadWithAClearError) {
  // One replaced or removed file together with the single error it must lead to.
  struct Case {
    const char* what;
    std::string path;
    std::optional<std::string> text;  // nullopt: the file is missing
    // A missing table is reported under its table name, the other cases under the path of the
    // file.
    std::string source;
    int line;
    // Empty when the error concerns a whole line or file and not one cell.
    std::string column;
    std::string problem;
  };
  const std::string tech = "id,stat,value,cost\n";
  const std::string items = "id,image,producePrefab,harvestPrefab,showOnHUD\n";
  const Case cases[] = {
      {"missing table", kLevels, std::nullopt, "LEVELS", 0, "", "missing table (looked for Data/Game_Data/LEVELS)"},
      {"missing column", kLevels, "index,scWin,scLose,glyphRewards,spawnDelay,scDropAmountPerKill\n0,1,1,,1,1",
       kLevels, 1, "powerScale", "the header lacks this column"},
      {"bad integer", kLevels, kLevelHeader + "0,4o,1,,,,1,1,1,melee,1,a", kLevels, 2, "scWin",
       "expected a whole number, found \"4o\""},
      {"first row of a level without rewards", kLevels, kLevelHeader + "0,,,,,,1,1,1,melee,1,a", kLevels, 2, "scWin",
       "expected a whole number, found \"\""},
      {"bad float", kLevels, kLevelHeader + "0,1,1,,,,1,1,1.5.2,melee,1,a", kLevels, 2, "powerScale",
       "expected a number with a point as decimal separator, found \"1.5.2\""},
      {"bad boolean", kLevels, kLevelHeader + "0,1,1,yes,,,1,1,1,melee,1,a", kLevels, 2, "isBoss",
       "expected True or False, found \"yes\""},
      {"bad number in a list", kLevels, kLevelHeader + "0,1,1,,,,1,1,1,melee:range,2:x,a", kLevels, 2, "enemyCount",
       "expected whole numbers separated by ':', found \"x\""},
      {"row ends early", kLevels, kLevelHeader + "0,1,1,,,,1,1,1,melee", kLevels, 2, "glyphIds",
       "the row ends before this column"},
      {"bad stat", "Data/Game_Data/TECH", tech + "a,Damage,0.1,5", "Data/Game_Data/TECH", 2, "stat",
       "expected a hero stat (ShapeDamageMult, PerfectShapeDamageMult, HP, Luck, Coin, Lifesteal), found \"Damage\""},
      {"stat in the wrong case", "Data/Game_Data/TECH", tech + "a,luck,0.1,5", "Data/Game_Data/TECH", 2, "stat",
       "found \"luck\""},
      {"duplicate tech id", "Data/Game_Data/TECH", tech + "a,HP,0.1,5\nb,HP,0.1,5\na,Coin,0.1,5",
       "Data/Game_Data/TECH", 4, "id", "duplicate id \"a\" (first on line 2)"},
      {"duplicate item id", "Data/Game_Data/ITEM_DATA", items + "wood,i,p,h,\nwood,i,p,h,",
       "Data/Game_Data/ITEM_DATA", 3, "id", "duplicate id \"wood\""},
      {"too many cells", "Data/Game_Data/ITEM_DATA", items + "wood,i,p,h,True,extra", "Data/Game_Data/ITEM_DATA", 2,
       "", "expected at most 5 cells (one per header column), found 6"},
      {"column named twice", "Data/Game_Data/ITEM_DATA", "id,image,id,producePrefab,harvestPrefab\nw,i,w,p,h",
       "Data/Game_Data/ITEM_DATA", 1, "id", "the header names this column twice"},
      {"final line break", "Data/Game_Data/WORKERS", "id,icon,harvestCarry,movementSpeed,harvestSpeed\nw,i,1,1,1\n",
       "Data/Game_Data/WORKERS", 3, "", "empty line (a table ends without a line break after its last row)"},
      {"bad amount in a pair list", kBuildings, kBuildingHeader + "0,camp,Camp,,,,,,,,,wood:ten,",
       kBuildings, 2, "order", "expected id:amount pairs with a whole amount, found \"ten\""},
      {"absurd worker count", kBuildings, kBuildingHeader + "0,camp,Camp,,,,5000,,,,,,", kBuildings, 2,
       "unitCount", "expected at most 1000 worker slots, found 5000"},
      // Counts and indices never go below 0: a minus sign would pass the upper bounds above.
      {"negative worker count", kBuildings,
       kBuildingHeader + "0,camp,Camp,wood,lumberjack,,-300000,10,,,,,\n1,camp,Camp,wood,lumberjack,,1,10,,,,,",
       kBuildings, 2, "unitCount", "expected a count or index of at least 0, found \"-300000\""},
      {"lowest int as worker count", kBuildings, kBuildingHeader + "0,camp,Camp,,,,-2147483648,,,,,,", kBuildings, 2,
       "unitCount", "at least 0"},
      {"negative building level", kBuildings, kBuildingHeader + "-1,camp,Camp,,,,,,,,,,", kBuildings, 2, "level",
       "at least 0"},
      {"negative stack size", kBuildings, kBuildingHeader + "0,camp,Camp,,,,,-5,,,,,", kBuildings, 2, "stackMaxSize",
       "at least 0"},
      {"negative unlock level", kBuildings, kBuildingHeader + "0,camp,Camp,,,,,,,-2,,,", kBuildings, 2, "unlockLevel",
       "at least 0"},
      {"negative level index", kLevels, kLevelHeader + "-1,1,1,,,,1,1,1,melee,1,a", kLevels, 2, "index", "at least 0"},
      {"negative enemy count", kLevels, kLevelHeader + "0,1,1,,,,1,1,1,melee:range,2:-1,a", kLevels, 2, "enemyCount",
       "expected counts of at least 0 separated by ':', found -1"},
      {"negative glyph reward amount", kLevels, kLevelHeader + "0,1,1,,-1,,1,1,1,melee,1,a", kLevels, 2,
       "glyphRewardAmount", "at least 0"},
      {"negative player level", "Data/Game_Data/LEVEL_XP", "level,xpThreshold,expandCircleBy,resourceTimeRegeMult\n-1,30,0,1",
       "Data/Game_Data/LEVEL_XP", 2, "level", "at least 0"},
      {"negative carry", "Data/Game_Data/WORKERS", "id,icon,harvestCarry,movementSpeed,harvestSpeed\nw,i,-4,1,1",
       "Data/Game_Data/WORKERS", 2, "harvestCarry", "at least 0"},
      {"missing language file", "Data/Localization/LOCALIZATION_EN", std::nullopt,
       "Data/Localization/LOCALIZATION_EN", 0, "", "missing localization file for this language"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files = ValidFiles();
    if (c.text) files[c.path] = *c.text;
    else files.erase(c.path);
    Loaded l(std::move(files));
    // ASSERT, because front() below needs an entry. More than one error would mean that the load
    // went on after the first.
    ASSERT_EQ(l.data.LoadErrors().size(), 1u);
    const game::DataError& e = l.data.LoadErrors().front();
    EXPECT_EQ(e.source(), c.source);
    EXPECT_EQ(e.line(), c.line);
    EXPECT_EQ(e.column(), c.column);
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
    // The error must reach the log too, with the full text that what() gives.
    EXPECT_TRUE(l.capture.Contains(eng::LogLevel::Error, e.what()));
  }
}

TEST(DataLoader, AnErrorStopsTheLoadButTheCheckLoadsEveryTable) {
  // Two tables are broken: LEVELS holds a bad number and WORKERS lacks columns. The ordinary load
  // stops at the first, while the checking load has to report both.
  Files files = With(kLevels, kLevelHeader + "0,x,1,,,,1,1,1,melee,1,a");
  files["Data/Game_Data/WORKERS"] = "id,icon\nw,i";
  eng::LogCapture quiet;
  DataLoader stopped("Game_Data", Serve(files));
  EXPECT_EQ(stopped.LoadErrors().size(), 1u);
  EXPECT_TRUE(stopped.TechData.empty());  // the tables after LEVELS were not read

  // The tag type selects a constructor that carries on after an error. Sound tables are still
  // filled: TECH keeps its two rows although LEVELS failed before it.
  DataLoader checked(DataLoader::CheckEveryTable{}, "Game_Data", Serve(files));
  ASSERT_EQ(checked.LoadErrors().size(), 2u);
  // The header has id and icon, so harvestCarry is the first required column it lacks.
  EXPECT_EQ(checked.LoadErrors()[1].column(), "harvestCarry");
  EXPECT_EQ(checked.TechData.size(), 2u);
  EXPECT_EQ(checked.BuildingUpgradeData.size(), 2u);
  EXPECT_FALSE(checked.LocalizationData.empty());
}

TEST(Order, FillsUpToItsTargetWithItsOwnItemOnly) {
  // The values are the item, the target and the current amount. Add tells by its result whether it
  // took something, so stone is refused here and 7 wood are accepted.
  game::Order order{"wood", 10, 0};
  EXPECT_FALSE(order.Add("stone", 5));
  EXPECT_TRUE(order.Add("wood", 7));
  EXPECT_EQ(order.currentAmount, 7);
  // 7 plus the largest int would overflow if simply added. Just the 3 still open are taken, the
  // excess is dropped, and the call still returns true.
  EXPECT_TRUE(order.Add("wood", 2147483647));  // capped, not wrapped
  EXPECT_EQ(order.currentAmount, 10);
  EXPECT_TRUE(order.IsFilled());
  // A full order refuses even its own item, so false means that nothing was taken.
  EXPECT_FALSE(order.Add("wood", 1));
}

TEST(Order, CopiesAreFreshAndIndependentOfTheTable) {
  game::BuildingUpgradeData row;
  // The current amounts are not 0, to show that CopyOrders resets progress instead of carrying it
  // over: 20 and 3 both become 0 in the copies.
  row.orders = {{"wood", 20, 20}, {"stone", 5, 3}};
  std::vector<game::Order> copy = row.CopyOrders();
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].itemId, "wood");
  EXPECT_EQ(copy[1].targetAmount, 5);
  EXPECT_EQ(copy[0].currentAmount, 0);
  EXPECT_EQ(copy[1].currentAmount, 0);
  copy[0].Add("wood", 4);
  // The copy took 4 wood and the row keeps its own 20, so filling a copied order does not write
  // into the table.
  EXPECT_EQ(row.orders[0].currentAmount, 20);
}

}  // namespace

namespace {

// The shared instance reads the shipped tables; their shape is what the combat flow is built on.
TEST(DataLoader, TheSharedInstanceLoadsTheShippedTables) {
  const DataLoader& data = DataLoader::Instance();
  ASSERT_TRUE(data.LoadedCleanly()) << data.LoadErrors().front().what();
  // Equal addresses show that a second call returns the same object and not a new load.
  EXPECT_EQ(&DataLoader::Instance(), &data);
  ASSERT_GE(data.LevelData.size(), 30u);
  for (const auto& [index, level] : data.LevelData) {
    SCOPED_TRACE(index);
    EXPECT_GE(level.WaveData.size(), 1u);
    EXPECT_LE(level.WaveData.size(), 6u);
    // Every fifth level is a boss level. Indices count from 0, so these are 4, 9, 14 and so on.
    EXPECT_EQ(level.BossLevel, index % 5 == 4);
  }
  EXPECT_FALSE(data.BuildingSlotData.empty());
  EXPECT_FALSE(data.LevelXPData.empty());
  // Comes last because data refers to the shared instance, which is not to be used after this
  // call.
  game::DestroyAllSingletonsForTesting();
}

}  // namespace

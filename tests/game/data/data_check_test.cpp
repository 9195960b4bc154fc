#include "game/data/data_check.h"

#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/core/log.h"

namespace {

using data_fixture::Files;

// The glyphs and enemy templates that LEVELS may refer to. The cases below use "star" and "ranged"
// because neither list has them.
const game::DataReferences kRefs{{"line_h", "line_v", "caret"}, {"melee", "range"}};

// The fixture plus the texts the check expects of every game.
Files SoundFiles() {
  Files files = data_fixture::ValidFiles();
  // Keys and texts pair up by position, so both files must grow by one entry per stat and in the
  // same order.
  for (const char* stat : {"ShapeDamageMult", "PerfectShapeDamageMult", "HP", "Luck", "Coin", "Lifesteal"}) {
    files["Data/Localization/LOCALIZATION_KEY"] += std::string("\n\x1e" "StatDesc.") + stat;
    files["Data/Localization/LOCALIZATION_EN"] += std::string("\n\x1e") + stat + " text";
  }
  return files;
}

game::DataCheckReport Check(const Files& files) {
  eng::LogCapture quiet;
  return game::CheckGameData(data_fixture::Serve(files), kRefs);
}

std::string Joined(const game::DataCheckReport& report) {
  std::string text;
  for (const std::string& p : report.problems) text += p + "\n";
  return text;
}

// Changes the first match and no later one, so `from` must be long enough to pick the intended
// row. The ASSERT leaves this helper but not the calling test, which then goes on with unchanged
// files; an unknown path throws from at().
void Replace(Files& files, const std::string& path, const std::string& from, const std::string& to) {
  std::string& text = files.at(path);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

TEST(DataCheck, SoundDataPassesAndSaysWhatWasChecked) {
  game::DataCheckReport report = Check(SoundFiles());
  EXPECT_TRUE(report.ok()) << Joined(report);
  EXPECT_EQ(report.checked.size(), 7u);
}

TEST(DataCheck, FindsIdsThatNameNothing) {
  struct Case {
    const char* path;
    const char* from;
    const char* to;
    const char* problem;
  };
  const char* levels = "Data/Game_Data/LEVELS";
  const char* buildings = "Data/Game_Data/BUILDING_UPGRADE";
  const Case cases[] = {
      {levels, "1.2,melee:range,2:1", "1.2,melee:ranged,2:1",
       "LEVELS: level 1, wave 1: enemy \"ranged\" is not an enemy template (melee, range)"},
      {levels, "4,line_v", "4,line_v:star", "LEVELS: level 1, wave 2, glyphIds: \"star\" is not a glyph"},
      {levels, "2,line_h:line_v,", "2,line_h:line_v:line_h,", "LEVELS: level 1: glyphRewards names \"line_h\" twice"},
      {levels, "1,line_h,2.5", "1,line_h:line_v,2.5",
       "LEVELS: level 0: glyphRewards pays cards for \"line_v\", which no wave has shown by then"},
      {levels, "2,line_h:line_v,", "2,line_v,", "LEVELS: level 1: glyphRewards leaves out \"line_h\", which the waves"},
      {levels, "melee:range,2:1", "melee:range,2", "enemyCount has 1 entries for 2 enemyPrefabs"},
      {levels, "1.5,4,1.5", "1.5,4,0", "level 1, wave 2: powerScale must be above 0"},
      {buildings, "wood:40-stone:10", "wood:40-gold:10",
       "BUILDING_UPGRADE: \"camp\" level 1, order: \"gold\" is not an item of ITEM_DATA"},
      {buildings, "wood:40-stone:10", "wood:40-wood:10", "\"camp\" level 1, order: names \"wood\" twice"},
      {buildings, "30,,,,,,wood:10,", "30,,,,,,,", "\"hall\" level 0: the order has no entries"},
      {buildings, "1,0,60,wood:40", "1,2,60,wood:40", "\"camp\" level 1: unlockLevel 2 differs from level 0's 0"},
      {buildings, "stone:5", "sand:5", "\"camp\" level 1, rewards: \"sand\" is not an item"},
      {buildings, "0,camp,Camp,wood,", "0,camp,Camp,timber,", "\"camp\" level 0, harvestId: \"timber\" is not an item"},
      {buildings, "1,camp,Camp,wood,lumberjack", "1,camp,Camp,wood,lumberjacks",
       "unitPrefab: \"lumberjacks\" is not a worker of WORKERS"},
      {buildings, "0,hall", "1,hall", "\"hall\" row 1 is level 1, expected 0"},
      {buildings, "0,hall,Hall", "0,hall,Hallway", "name \"Buildings.Hallway\" has no localized text"},
      {"Data/Game_Data/LEVEL_XP", "1,50", "2,50", "LEVEL_XP: row 2 is level 2, expected 1"},
      {"Data/Game_Data/WORKERS", "miner,icon_miner,3", "miner,icon_miner,0", "\"miner\": harvestCarry must be above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Files files = SoundFiles();
    Replace(files, c.path, c.from, c.to);
    game::DataCheckReport report = Check(files);
    ASSERT_EQ(report.problems.size(), 1u) << Joined(report);
    EXPECT_NE(report.problems[0].find(c.problem), std::string::npos) << report.problems[0];
  }
}

TEST(DataCheck, ARowCutShortIsRefusedWhereItEnds) {
  // The last row of a file cut off while written: the game would read it as a row whose later
  // columns are empty, and the rows after it are simply gone.
  Files files = SoundFiles();
  Replace(files, "Data/Game_Data/BUILDING_UPGRADE", "0,hall,Hall,,,30,,,,,,wood:10,", "0,hall,Hall,,");
  game::DataCheckReport report = Check(files);
  ASSERT_EQ(report.problems.size(), 1u) << Joined(report);
  EXPECT_EQ(report.problems[0],
            "Data/Game_Data/BUILDING_UPGRADE, line 4, column \"xp\": the row ends after 5 of the header's 13 "
            "cells (a file cut short?)");
}

TEST(DataCheck, LevelsCountFromZeroWithoutGaps) {
  Files files = SoundFiles();
  // The leading line break ties the match to the start of a row. Level 1 has two rows, one per
  // wave, and both must become level 2; the table then holds levels 0 and 2.
  Replace(files, "Data/Game_Data/LEVELS", "\n1,60", "\n2,60");
  Replace(files, "Data/Game_Data/LEVELS", "\n1,,,", "\n2,,,");
  game::DataCheckReport report = Check(files);
  ASSERT_EQ(report.problems.size(), 1u) << Joined(report);
  EXPECT_EQ(report.problems[0], "LEVELS: level 1 is missing (levels count from 0 without gaps)");
}

TEST(DataCheck, GlyphNamesAreNotCheckedAgainstGlyphDefinitionsThatDidNotRead) {
  // The glyph file's own error is reported with the configuration; every wave naming a glyph
  // would only repeat it.
  game::DataReferences unread = kRefs;
  unread.glyphIds.clear();
  unread.glyphsRead = false;
  eng::LogCapture quiet;
  const game::DataCheckReport report = game::CheckGameData(data_fixture::Serve(SoundFiles()), unread);
  EXPECT_TRUE(report.ok()) << Joined(report);
  unread.glyphsRead = true;
  EXPECT_FALSE(game::CheckGameData(data_fixture::Serve(SoundFiles()), unread).ok()) << "read but empty: every name is unknown";
}

TEST(DataCheck, ListsEveryProblemButNoneCausedByAnUnreadableTable) {
  Files files = SoundFiles();
  Replace(files, "Data/Game_Data/LEVELS", "0,40", "0,4o");
  Replace(files, "Data/Game_Data/TECH", "HP", "Health");
  // With ITEM_DATA present this would be a problem of its own, as the gold case above shows. Here
  // it must stay out of the list, so four edits give three problems.
  Replace(files, "Data/Game_Data/BUILDING_UPGRADE", "wood:20", "gold:20");
  files.erase("Data/Game_Data/ITEM_DATA");  // its references cannot be checked then
  game::DataCheckReport report = Check(files);
  ASSERT_EQ(report.problems.size(), 3u) << Joined(report);
  EXPECT_NE(report.problems[0].find("LEVELS, line 2, column \"scWin\""), std::string::npos);
  EXPECT_NE(report.problems[1].find("TECH, line 3, column \"stat\""), std::string::npos);
  EXPECT_NE(report.problems[2].find("ITEM_DATA: missing table"), std::string::npos);
}

}  // namespace

#include "game/data/glyph_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/combat/hero_stat_controller.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/core/scriptable_instance.h"
#include "game/data/config_check.h"
#include "game/data/config_error.h"
#include "game/data/config_library.h"
#include "game/data/game_config.h"
#include "game/data/ordered_map.h"

namespace {

using game::GlyphConfig;
using game::HeroStat;
using game::HeroStatController;

// A scene whose ScriptableInstance serves a GameConfig holding the given glyphs, with upgrades
// costing 100 + 50 a level.
class GlyphConfigTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    config_ = std::make_shared<game::GameConfig>();
    config_->GlyphBaseSCUpgrade = 100;
    config_->GlyphUpgradeLevelInflation = 50;
  }

  std::shared_ptr<GlyphConfig> AddGlyph(const std::string& id, int32_t baseDamage = 10, float maxConfidence = 10.0f) {
    auto glyph = std::make_shared<GlyphConfig>();
    glyph->Id = id;
    glyph->BaseDamage = baseDamage;
    glyph->MaxConfidence = maxConfidence;
    glyph->Points = {{0, 0}, {50, 80}, {100, 0}};
    config_->ListenedGlyphs.push_back(glyph);
    return glyph;
  }

  void ServeConfig() {
    eng::ConstructionScope scope;
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {config_};
  }

  std::shared_ptr<game::GameConfig> config_;
};

TEST_F(GlyphConfigTest, ThresholdsFollowTheLuckBuff) {
  struct Case {
    float maxConfidence, luck, perfect, good;
  };
  const Case cases[] = {
      {10.0f, 0.0f, 10.0f, 5.0f},
      {10.0f, 0.2f, 8.0f, 4.0f},
      {10.0f, 1.0f, 0.01f, 0.005f},
      {10.0f, 1.7f, 0.01f, 0.005f},
      {10.0f, -0.5f, 15.0f, 7.5f},  // a negative buff is taken as it comes
  };
  GlyphConfig glyph;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.luck);
    HeroStatController::Instance().ResetTempBuffs();
    HeroStatController::Instance().AddTempBuff(HeroStat::Luck, c.luck);
    glyph.MaxConfidence = c.maxConfidence;
    EXPECT_FLOAT_EQ(glyph.GetPerfectThreshold(), c.perfect);
    EXPECT_FLOAT_EQ(glyph.GetGoodThreshold(), c.good);
  }
}

TEST_F(GlyphConfigTest, DamageGrowsWithTheLevelAndTheBuffs) {
  struct Case {
    int32_t level;
    float damageBuff, perfectBuff;
    int32_t normal, perfect;
  };
  const Case cases[] = {
      {0, 0.0f, 0.0f, 10, 20},
      {2, 0.0f, 0.0f, 30, 60},
      {0, 0.25f, 0.0f, 12, 24},   // 12.5 truncated
      {0, -0.5f, 0.0f, 10, 20},   // never below the base
      {1, 0.1f, 0.35f, 22, 59},   // 2 x 22 = 44, x 1.35 = 59.4
  };
  auto glyph = AddGlyph("caret");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", buffs " << c.damageBuff << "/" << c.perfectBuff);
    game::Database::Instance().SetData(glyph->LevelKey(), c.level, true);
    auto& stats = HeroStatController::Instance();
    stats.ResetTempBuffs();
    stats.AddTempBuff(HeroStat::ShapeDamageMult, c.damageBuff);
    stats.AddTempBuff(HeroStat::PerfectShapeDamageMult, c.perfectBuff);
    EXPECT_EQ(glyph->GetRealDamage(), c.normal);
    EXPECT_EQ(glyph->GetRealPerfectDamage(), c.perfect);
  }
}

TEST_F(GlyphConfigTest, StacksAndUpgradesLiveInTheSaveStore) {
  ServeConfig();
  auto glyph = AddGlyph("caret");
  EXPECT_EQ(glyph->LevelKey(), "glyph_level_caret");
  EXPECT_EQ(glyph->StacksKey(), "glyph_stacks_caret");

  glyph->AddStacks(0);
  glyph->AddStacks(-2);
  EXPECT_EQ(glyph->GetCurrentStacks(), 0);
  glyph->AddStacks(3);
  glyph->ConsumeStacks(-1);
  EXPECT_EQ(glyph->GetCurrentStacks(), 3);
  glyph->ConsumeStacks(5);
  EXPECT_EQ(glyph->GetCurrentStacks(), 0);

  glyph->AddStacks(4);
  EXPECT_EQ(glyph->GetUpgradeStackThreshold(), 1);
  EXPECT_EQ(glyph->GetUpgradeCost(), 100);
  glyph->Upgrade();
  glyph->Upgrade();
  EXPECT_EQ(glyph->GetLevel(), 2);
  EXPECT_EQ(glyph->GetCurrentStacks(), 1);  // 4 - 1 - 2
  EXPECT_EQ(glyph->GetUpgradeCost(), 200);
  EXPECT_FALSE(game::PlayerData::HasSC(1));  // upgrading never touches the wallet

  game::Database::Instance().ForceWriteSave();
  Restart();
  EXPECT_EQ(glyph->GetLevel(), 2);
  EXPECT_EQ(glyph->GetCurrentStacks(), 1);

  // A renamed glyph reads its own keys.
  glyph->Id = "v";
  EXPECT_EQ(glyph->GetLevel(), 0);
}

TEST_F(GlyphConfigTest, NamesAndReversedPoints) {
  GlyphConfig glyph;
  EXPECT_EQ(glyph.Name(), "");
  glyph.Id = "line_h";
  EXPECT_EQ(glyph.Name(), "Line_h");
  glyph.Points = {{0, 0}, {1, 2}, {3, 4}};
  EXPECT_EQ(glyph.GetReversePoints(), (std::vector<eng::Vec2>{{3, 4}, {1, 2}, {0, 0}}));
}

TEST_F(GlyphConfigTest, GetGlyphsKeepsTheFirstOfEachIdInOrder) {
  auto caret = AddGlyph("caret");
  auto v = AddGlyph("v");
  AddGlyph("caret", 99);
  ServeConfig();
  auto glyphs = game::SceneCache::Instance().GetGlyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs.At(0).first, "caret");
  EXPECT_EQ(glyphs.At(0).second, caret.get());
  EXPECT_EQ(glyphs.At(1).second, v.get());
}

TEST_F(GlyphConfigTest, UpgradeHintCountsCardsAboutToBePaid) {
  struct Case {
    const char* what;
    int32_t stacks, level, incoming;
    int64_t coins;
    bool expected;
  };
  const Case cases[] = {
      {"no cards", 0, 0, 0, 1000, false},
      {"one card on its way, coins for level 0", 0, 0, 1, 100, true},
      {"one card on its way, one coin short", 0, 0, 1, 99, false},
      {"cards held for level 1, level 1 costs 150", 2, 1, 0, 150, true},
      {"level 1 needs two cards", 1, 1, 0, 1000, false},
      {"held plus incoming reach level 1", 1, 1, 1, 150, true},
  };
  auto glyph = AddGlyph("caret");
  ServeConfig();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    game::Database::Instance().SetData(glyph->StacksKey(), c.stacks, true);
    game::Database::Instance().SetData(glyph->LevelKey(), c.level, true);
    game::PlayerData::EarnSC(c.coins);
    game::OrderedMap<std::string, int32_t> preCollect;
    if (c.incoming) preCollect.TryAdd("caret", c.incoming);
    preCollect.TryAdd("unknown", 9);
    EXPECT_EQ(game::SceneCache::Instance().IsThereAnyGlyphToUpgrade(&preCollect), c.expected);
  }
  EXPECT_FALSE(game::SceneCache::Instance().IsThereAnyGlyphToUpgrade(nullptr));
}

std::unique_ptr<game::ConfigLibrary> LoadGlyphs(const std::string& glyphsJson) {
  auto library = std::make_unique<game::ConfigLibrary>();
  eng::LogCapture quiet;
  library->Load([&](const std::string& path) -> std::optional<std::string> {
    if (path == "Config/Glyphs") return glyphsJson;
    return std::string("{}");
  });
  return library;
}

TEST_F(GlyphConfigTest, DefinitionsLoadInOrderAndBadOnesNameTheGlyph) {
  {
    auto library = LoadGlyphs(R"({ "ListenedGlyphs": [
        { "Id": "line_h", "Points": [[0, 0], [100, 0]], "MaxConfidence": 174 },
        { "Id": "caret", "BaseDamage": 12, "MinConfidence": 1.7, "Points": [[0, 0], [50, 80], [100, 0]] } ] })");
    ASSERT_TRUE(library->LoadedCleanly());
    const auto& glyphs = library->gameConfig->ListenedGlyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_TRUE(glyphs[0]->IsSwipe());
    EXPECT_EQ(glyphs[1]->BaseDamage, 12);
    EXPECT_FLOAT_EQ(glyphs[1]->MinConfidence, 1.7f);
    EXPECT_FLOAT_EQ(glyphs[1]->MaxConfidence, 10.0f);  // the default of a new asset
    EXPECT_EQ(glyphs[1]->Points.size(), 3u);
  }
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "ListenedGlyphs": [ { "Id": "dot", "Points": [[4, 4]] } ] })",
       R"(Config/Glyphs.json, key "ListenedGlyphs[0].Points": glyph "dot" needs at least 2 points (a swipe's direction), found 1)"},
      {R"({ "ListenedGlyphs": [ { "Id": "none" } ] })",
       R"(Config/Glyphs.json, key "ListenedGlyphs[0].Points": glyph "none" needs at least 2 points (a swipe's direction), found 0)"},
      {R"({ "ListenedGlyphs": [ { "Id": "bad", "Points": [[0, 0], [1]] } ] })",
       R"(Config/Glyphs.json, key "ListenedGlyphs[0].Points[1]": expected two numbers within the range of a float, [x, y], found [1])"},
      {R"({ "ListenedGlyphs": [ { "Id": "far", "Points": [[0, 0], [50, 1e39], [100, 0]] } ] })",
       R"(Config/Glyphs.json, key "ListenedGlyphs[0].Points[1]": expected two numbers within the range of a float, [x, y], found [50,1e+39])"},
      {R"({ "ListenedGlyphs": [ { "Id": "typo", "Points": [[0, 0], [1, 1]], "MaxConfidense": 3 } ] })",
       R"(Config/Glyphs.json, key "ListenedGlyphs[0].MaxConfidense")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto library = LoadGlyphs(c.json);
    ASSERT_EQ(library->LoadErrors().size(), 1u);
    EXPECT_NE(std::string(library->LoadErrors()[0].what()).find(c.error), std::string::npos)
        << library->LoadErrors()[0].what();
    EXPECT_TRUE(library->gameConfig->ListenedGlyphs.empty());  // a broken file leaves no glyphs
  }
}

}  // namespace

namespace {

TEST(GlyphCheck, FindsDefinitionsThatCannotPlay) {
  struct Case {
    const char* glyph;
    const char* problem;  // empty: sound
  };
  const Case cases[] = {
      {R"({ "Id": "caret", "Points": [[0, 0], [50, 80], [100, 0]] })", ""},
      {R"({ "Id": "Caret", "Points": [[0, 0], [50, 80], [100, 0]] })", "an id is lower-case letters"},
      {R"({ "Id": "", "Points": [[0, 0], [50, 80], [100, 0]] })", "an id is lower-case letters"},
      {R"({ "Id": "caret", "BaseDamage": 0, "Points": [[0, 0], [50, 80], [100, 0]] })", "BaseDamage must be at least 1"},
      {R"({ "Id": "caret", "MinConfidence": 5, "MaxConfidence": 4, "Points": [[0, 0], [50, 80], [100, 0]] })",
       "MinConfidence is above MaxConfidence"},
      {R"({ "Id": "caret", "RotationTolerance": 0, "Points": [[0, 0], [50, 80], [100, 0]] })",
       "RotationTolerance must be above 0"},
      {R"({ "Id": "line", "Points": [[3, 3], [3, 3]] })", "a swipe's two points must differ"},
      {R"({ "Id": "caret", "Points": [[5, 5], [5, 5], [5, 5]] })", "the points of a shape are all the same"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.glyph);
    game::DataCheckReport report;
    eng::LogCapture quiet;
    game::CheckConfigAssets(report, [&](const std::string& path) -> std::optional<std::string> {
      if (path == "Config/Glyphs") return std::string(R"({ "ListenedGlyphs": [ )") + c.glyph + " ] }";
      if (path == "Config/GameConfig") return std::string(R"({ "Languages": [ { "Name": "English", "Code": "EN" } ] })");
      if (path == "Data/Localization/LOCALIZATION_EN" || path == "Data/Localization/LOCALIZATION_KEY") return std::string("x");
      return std::string("{}");
    });
    // Only the glyph file's findings: the rest of this minimal configuration is not the point.
    std::vector<std::string> glyphProblems;
    std::string problems;
    for (const std::string& p : report.problems)
      if (p.starts_with("Config/Glyphs.json")) {
        glyphProblems.push_back(p);
        problems += p + "\n";
      }
    if (!*c.problem) {
      EXPECT_TRUE(glyphProblems.empty()) << problems;
    } else {
      ASSERT_EQ(glyphProblems.size(), 1u) << problems;
      EXPECT_NE(glyphProblems[0].find(c.problem), std::string::npos) << problems;
      EXPECT_NE(glyphProblems[0].find("Config/Glyphs.json, key \"ListenedGlyphs[0]\""), std::string::npos);
    }
  }
}

}  // namespace

// The whole loop, played headless through the real scenes: from the menu, three levels won by
// striking the enemies' shields, back to the menu through the victory screen, a tech entry and
// a glyph upgrade bought with what they paid, and the glyphs striking harder in the next level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/live.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/combat/glyph_shield_controller.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/skill_choice_component.h"
#include "game/combat/skill_choice_panel.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/glyph_config.h"
#include "game/menus/nav_bar.h"
#include "game/menus/skill_card_panel.h"
#include "game/menus/symbol_card_component.h"
#include "game/menus/tech_tree_component.h"
#include "game/menus/tech_tree_panel.h"
#include "game/menus/victory_screen_panel.h"

namespace {

using game::SceneCache;

class MenuFlow : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
    game::GlyphShieldController::onShieldHit.Add([this](game::UnitController*, int damage, game::GlyphConfig* glyph,
                                                        float) {
      // Boosts taken between waves would blur the comparison: only hits without one count. The
      // level's last blow is reported after the win has already cleared the boosts it was dealt
      // with, so a hit counts only when its damage is also what the glyph deals unboosted now.
      game::HeroStatController& stats = game::HeroStatController::Instance();
      if (glyph && stats.GetTempBuff(game::HeroStat::ShapeDamageMult) == 0.0f &&
          stats.GetTempBuff(game::HeroStat::PerfectShapeDamageMult) == 0.0f && damage == glyph->GetRealPerfectDamage())
        struck[glyph->Id] = damage;
    });
  }
  void TearDown() override {
    game::GlyphShieldController::onShieldHit.Clear();
    SaveTest::TearDown();
  }

  static bool StepUntil(const std::function<bool()>& done, double seconds) {
    const double end = eng::Time::time + seconds;
    while (!done() && eng::Time::time < end) Step();
    return done();
  }
  static bool InScene(const char* name) { return eng::SceneManager::GetActiveScene().name == name; }
  static game::NavBar* Nav() { return eng::FindObjectOfType<game::NavBar>(true); }

  // Every shield in reach struck with a perfect trace of its glyph; a boost taken when offered.
  void Fight() {
    if (game::SkillChoicePanel* choice = game::SkillChoicePanel::Instance(); choice && choice->IsOpen())
      for (const auto& card : choice->SkillChoiceComponents)
        if (card && card->gameObject()->activeSelf()) {
          card->OnTake();
          break;
        }
    std::vector<game::GlyphShieldController*> shields;
    for (game::GlyphShieldController* shield : eng::Live<game::GlyphShieldController>()) shields.push_back(shield);
    for (game::GlyphShieldController* shield : shields)
      if (const std::string* id = shield->GlpyhId()) shield->GlyphTriggered(*id, 1000.0f);
  }

  // From the menu: Play, win the level, and back to the menu from the victory screen.
  void WinTheNextLevel() {
    game::NavBar* nav = Nav();
    ASSERT_NE(nav, nullptr);
    nav->PlayButton->Press();
    ASSERT_TRUE(StepUntil([] { return InScene("Game_Scene"); }, 5.0));
    ASSERT_TRUE(StepUntil(
        [this] {
          Fight();
          game::VictoryScreenPanel* victory = game::VictoryScreenPanel::Instance();
          return victory && victory->IsOpen();
        },
        300.0))
        << "level " << SceneCache::Instance().PlayLevelIndex << " is won";
    StepSeconds(2.0);  // the rewards land
    game::VictoryScreenPanel::Instance()->MainMenuButton->Press();
    ASSERT_TRUE(StepUntil([] { return InScene("Game_Menu"); }, 5.0));
    Step();
  }

  std::map<std::string, int> struck;  // the last damage each glyph dealt without a boost
};

TEST_F(MenuFlow, ThreeWinsPayForATechEntryAndAGlyphUpgradeThatStrikeHarderNextLevel) {
  // A player who has just reached the tech tree.
  game::Database::Instance().SetData(SceneCache::CURRENT_LEVEL_INDEX_KEY, int32_t{6}, false);
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  Step();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    WinTheNextLevel();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(SceneCache::Instance().GetCurrentLevelIndex(), 9);
  const std::map<std::string, int> before = struck;
  ASSERT_FALSE(before.empty());

  game::NavBar* nav = Nav();
  ASSERT_TRUE(nav->GlyphUpgradeButton->gameObject()->activeInHierarchy()) << "the glyph cards open at level 9";
  ASSERT_TRUE(nav->HeroTechTreeButton->gameObject()->activeInHierarchy());
  const int64_t earned = game::PlayerData::scWallet();
  std::map<std::string, int> perfectBefore;
  for (const auto& [id, glyph] : SceneCache::Instance().GetGlyphs()) perfectBefore[id] = glyph->GetRealPerfectDamage();

  // The first tech entry: more glyph damage.
  nav->HeroTechTreeButton->Press();
  StepSeconds(1.0);
  game::TechTreePanel* tech = game::TechTreePanel::Instance();
  ASSERT_NE(tech, nullptr);
  game::TechTreeComponent* node = tech->Components[0].Get();
  node->PurchaseButton->Press();
  ASSERT_TRUE(node->IsActive());
  tech->CloseButton->Press();
  StepSeconds(1.0);

  // A glyph whose cards the last win paid.
  nav->GlyphUpgradeButton->Press();
  StepSeconds(1.0);
  game::SkillCardPanel* cards = game::SkillCardPanel::Instance();
  game::SymbolCardComponent* ready = nullptr;
  for (const auto& card : cards->SymbolCardComponents)
    if (card && card->UpgradeState->activeInHierarchy()) ready = card.Get();
  ASSERT_NE(ready, nullptr) << "the victory at level 8 paid glyph cards";
  const std::string upgraded = ready->GlyphConfig->Id;
  ready->UpgradeButton->Press();
  EXPECT_EQ(ready->GlyphConfig->GetLevel(), 1);
  EXPECT_EQ(game::PlayerData::scWallet(), earned - node->GetCost() - 100);
  cards->CloseButton->Press();
  StepSeconds(1.0);

  // The next level: every glyph struck before strikes its shields harder.
  struck.clear();
  nav->PlayButton->Press();
  ASSERT_TRUE(StepUntil([] { return InScene("Game_Scene"); }, 5.0));
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, 9);
  // A new level starts without boosts: the tech entry raises every glyph, and the upgrade doubles
  // the upgraded one on top.
  for (const auto& [id, glyph] : SceneCache::Instance().GetGlyphs()) {
    SCOPED_TRACE(id);
    EXPECT_GT(glyph->GetRealPerfectDamage(), (id == upgraded ? 2 : 1) * perfectBefore[id]);
  }
  StepUntil([this] {
    Fight();
    return struck.size() >= 2;
  }, 120.0);
  ASSERT_FALSE(struck.empty());
  for (const auto& [id, damage] : struck) {
    const auto was = before.find(id);
    if (was == before.end()) continue;
    SCOPED_TRACE(id);
    EXPECT_GT(damage, was->second);
  }
}

}  // namespace

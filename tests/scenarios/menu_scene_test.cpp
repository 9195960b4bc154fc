// The menu played headless in the real "Game_Menu": which buttons and dots show for how far the
// player has come and what the wallet holds, the card icons after a victory that paid cards, the
// glyph cards' upgrade, the tech tree's nodes and scroll, and Play.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/ordered_map.h"
#include "game/data/glyph_config.h"
#include "game/menus/nav_bar.h"
#include "game/menus/skill_card_panel.h"
#include "game/menus/symbol_card_component.h"
#include "game/menus/tech_tree_component.h"
#include "game/menus/tech_tree_panel.h"
#include "game/presentation/icon_controller.h"
#include "game/worldui/floating_context_ui.h"

namespace {

using game::PlayerData;
using game::SceneCache;

class MenuScene : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    eng::Input::Reset();
  }

  // The menu of a player at `level` with `coins`, after its first frame.
  void Open(int32_t level, int64_t coins = 0) {
    game::Database::Instance().SetData(SceneCache::CURRENT_LEVEL_INDEX_KEY, level, false);
    if (coins > 0) PlayerData::EarnSC(coins);
    eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
    Step();
    nav = eng::FindObjectOfType<game::NavBar>(true);
    ASSERT_NE(nav, nullptr);
  }
  // The glyph at `index` of the menu's glyph list.
  static game::GlyphConfig* Glyph(size_t index) {
    size_t i = 0;
    for (const auto& [id, glyph] : SceneCache::Instance().GetGlyphs())
      if (i++ == index) return glyph;
    return nullptr;
  }
  static void SetGlyph(size_t index, int32_t level, int32_t stacks) {
    game::GlyphConfig* glyph = Glyph(index);
    ASSERT_NE(glyph, nullptr);
    game::Database::Instance().SetData(glyph->LevelKey(), level, false);
    game::Database::Instance().SetData(glyph->StacksKey(), stacks, false);
  }
  static bool Shown(const eng::Ref<eng::GameObject>& go) { return go.Get() && go->activeInHierarchy(); }
  static bool Shown(const eng::Ref<eng::Button>& b) { return b.Get() && b->gameObject()->activeInHierarchy(); }
  std::vector<bool> Bar() const {
    return {Shown(nav->GlyphUpgradeButton), Shown(nav->HeroTechTreeButton), Shown(nav->GlyphUpgradeNotif),
            Shown(nav->HeroTechTreeNotif), Shown(nav->PlayNotif)};
  }
  // A floating message with that text is on screen.
  static bool Says(const std::string& message) {
    for (const game::FloatingTextContextUI* panel : eng::FindObjectsOfType<game::FloatingTextContextUI>(false))
      if (panel->text.Get() && panel->text->text == message) return true;
    return false;
  }
  static int FlyingIcons() { return static_cast<int>(eng::FindObjectsOfType<game::IconController>(true).size()); }
  game::SymbolCardComponent* OpenCard(size_t index) {
    nav->GlyphUpgradeButton->Press();
    StepSeconds(1.0);
    game::SkillCardPanel* panel = game::SkillCardPanel::Instance();
    if (!panel || panel->SymbolCardComponents.size() <= index) return nullptr;
    return panel->SymbolCardComponents[index].Get();
  }

  game::NavBar* nav = nullptr;
};

TEST_F(MenuScene, ButtonsOpenAtTheirLevelsAndThePlayDotStandsInForUnseenDots) {
  struct Case {
    int32_t level;
    int64_t coins;
    bool glyphReady;
    // glyph button, tech button, glyph dot, tech dot, play dot
    std::vector<bool> bar;
  };
  const Case cases[] = {
      // Dots under hidden buttons are not seen: Play keeps its own.
      {5, 10000, true, {false, false, false, false, true}},
      {6, 0, false, {false, true, false, false, true}},
      {6, 10000, false, {false, true, false, true, false}},
      {8, 10000, true, {false, true, false, true, false}},
      {9, 0, true, {true, true, false, false, true}},
      {9, 100, true, {true, true, true, false, false}},
      {9, 10000, true, {true, true, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SCOPED_TRACE(c.coins);
    eng::Runtime::Get().Reset();
    testing_support::EraseSaveFiles();
    Restart();
    eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);  // the glyph list comes with the scene
    if (c.glyphReady) SetGlyph(0, 0, 1);
    Open(c.level, c.coins);
    EXPECT_EQ(Bar(), c.bar);
  }
}

TEST_F(MenuScene, DotsFollowTheWallet) {
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  SetGlyph(0, 0, 1);  // its first upgrade costs 100; the cheapest tech 120
  Open(9);
  EXPECT_EQ(Bar(), (std::vector<bool>{true, true, false, false, true}));
  PlayerData::EarnSC(100);
  EXPECT_EQ(Bar(), (std::vector<bool>{true, true, true, false, false}));
  PlayerData::EarnSC(20);
  EXPECT_EQ(Bar(), (std::vector<bool>{true, true, true, true, false}));
  PlayerData::SpendSC(120);
  EXPECT_EQ(Bar(), (std::vector<bool>{true, true, false, false, true}));
}

TEST_F(MenuScene, CardIconsFlyToTheGlyphButtonOnceAfterAVictoryThatPaidCards) {
  SceneCache::Instance().ShowFloatingCardMainMenu = true;
  Open(9);
  EXPECT_EQ(FlyingIcons(), 3);
  EXPECT_FALSE(SceneCache::Instance().ShowFloatingCardMainMenu);
  StepSeconds(3.0);
  EXPECT_EQ(FlyingIcons(), 0) << "the icons land and go";
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  Step();
  EXPECT_EQ(FlyingIcons(), 0);
}

TEST_F(MenuScene, EveryTechEntryHasItsNodeAndTheTreeOpensAtTheFirstNodeToBuy) {
  Open(6, 100000);
  game::TechTreePanel* panel = game::TechTreePanel::Instance();
  ASSERT_NE(panel, nullptr);
  const auto& entries = game::DataLoader::Instance().TechDataList;
  ASSERT_EQ(panel->Components.size(), entries.size()) << "a tech entry without a node can never be bought";
  for (size_t i = 0; i < entries.size(); ++i) {
    ASSERT_NE(panel->Components[i].Get(), nullptr);
    EXPECT_EQ(panel->Components[i]->techData, entries[i]) << "node " << i;
  }
  EXPECT_EQ(SceneCache::Instance().LowestTechCost, entries[0]->Cost);
  EXPECT_FLOAT_EQ(panel->GetOffsetOfFirstUnlockableUpgrade(), 0.0f);

  // Buying up the tree: the first node left to buy climbs, and the view follows it.
  nav->HeroTechTreeButton->Press();
  StepSeconds(1.0);
  panel->Components.back()->PurchaseButton->Press();
  EXPECT_FALSE(panel->Components.back()->IsActive());
  Step();
  EXPECT_TRUE(Says("Unlock previous"));
  float lastOffset = 0.0f;
  for (size_t i = 0; i < entries.size(); ++i) {
    panel->Components[i]->PurchaseButton->Press();
    const float offset = panel->GetOffsetOfFirstUnlockableUpgrade();
    EXPECT_GE(offset, lastOffset) << "after node " << i;
    lastOffset = offset;
  }
  EXPECT_EQ(lastOffset, std::numeric_limits<float>::max());
  EXPECT_EQ(SceneCache::Instance().LowestTechCost, std::numeric_limits<int64_t>::max());
  EXPECT_FALSE(SceneCache::Instance().IsThereAnyTechToUpgrade(0)) << "nothing left to buy, no dot";
  EXPECT_FALSE(Shown(nav->HeroTechTreeNotif));
  int64_t total = 0;
  for (const game::TechData* entry : entries) total += entry->Cost;
  EXPECT_EQ(PlayerData::scWallet(), 100000 - total);

  // Opened again with everything bought, the view goes to the top of the tree.
  panel->Close();
  panel->Display();
  auto* content = dynamic_cast<eng::RectTransform*>(panel->Components[0]->transform()->parent()->parent());
  ASSERT_NE(content, nullptr);
  auto* viewport = dynamic_cast<eng::RectTransform*>(content->parent());
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, -(content->rect().height - viewport->rect().height * 0.5f));
}

TEST_F(MenuScene, AGlyphCardUpgradesOnlyWithAllItsCardsAndTheCoins) {
  eng::Runtime::Get().LoadSceneNow(content::kMenuIndex);
  SetGlyph(0, 2, 3);  // ready: 3 of 3 cards
  SetGlyph(1, 1, 1);  // 1 of 2 cards
  SetGlyph(2, 0, 0);  // never seen
  Open(9, 299);       // the upgrade at level 2 costs 100 + 2 x 100
  game::SymbolCardComponent* ready = OpenCard(0);
  ASSERT_NE(ready, nullptr);
  game::SkillCardPanel* panel = game::SkillCardPanel::Instance();
  ASSERT_EQ(panel->SymbolCardComponents.size(), SceneCache::Instance().GetGlyphs().size());
  // The upgrade can only be pressed in the ready look.
  // Each card names its glyph in words, not by its id ("Line_h").
  std::vector<std::string> names;
  for (const auto& card : panel->SymbolCardComponents) {
    EXPECT_TRUE(card->UpgradeButton->transform()->IsChildOf(card->UpgradeState->transform()));
    names.push_back(card->Name->text);
    EXPECT_FALSE(names.back().empty());
    EXPECT_EQ(names.back().find('_'), std::string::npos) << names.back();
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "Flat line"), names.end());

  EXPECT_EQ(ready->StackCount->text, "3/3");
  EXPECT_EQ(ready->Level->text, "LEVEL 3");
  EXPECT_EQ(ready->UpgradeCost->text, "300");
  EXPECT_TRUE(Shown(ready->UpgradeState));
  EXPECT_FALSE(Shown(ready->ProgressBarContainer));
  EXPECT_FALSE(Shown(ready->CanAfforNotif));
  game::SymbolCardComponent* halfway = panel->SymbolCardComponents[1].Get();
  EXPECT_TRUE(Shown(halfway->ProgressBarContainer));
  EXPECT_FLOAT_EQ(halfway->ProgressBar->fillAmount, 0.5f);
  EXPECT_TRUE(Shown(panel->SymbolCardComponents[2]->UndiscoveredState));
  EXPECT_FALSE(Shown(panel->SymbolCardComponents[2]->DiscoveredState));

  // One coin short: nothing changes, and the player is told why.
  ready->UpgradeButton->Press();
  Step();
  EXPECT_TRUE(Says("Not enough coins"));
  EXPECT_EQ(Glyph(0)->GetLevel(), 2);
  EXPECT_EQ(Glyph(0)->GetCurrentStacks(), 3);
  EXPECT_EQ(PlayerData::scWallet(), 299);

  // Coins alone never level a glyph that lacks its cards, whatever the layout lets through.
  PlayerData::EarnSC(10000);
  halfway->OnUpgrade();
  EXPECT_EQ(Glyph(1)->GetLevel(), 1);
  EXPECT_EQ(PlayerData::scWallet(), 10299);

  const int32_t damageBefore = Glyph(0)->GetRealDamage();
  EXPECT_TRUE(Shown(ready->CanAfforNotif));
  ready->UpgradeButton->Press();
  ready->UpgradeButton->Press();  // a double tap: the second finds the cards gone
  EXPECT_EQ(Glyph(0)->GetLevel(), 3);
  EXPECT_EQ(Glyph(0)->GetCurrentStacks(), 0);
  EXPECT_EQ(PlayerData::scWallet(), 10299 - 300);
  EXPECT_GT(Glyph(0)->GetRealDamage(), damageBefore);
  EXPECT_EQ(ready->StackCount->text, "0/4");
  EXPECT_EQ(ready->Level->text, "LEVEL 4");
  EXPECT_TRUE(Shown(ready->ProgressBarContainer));
  EXPECT_FALSE(Shown(ready->UpgradeState));
  StepSeconds(1.5);
  EXPECT_FLOAT_EQ(ready->transform()->localScale.x, 1.0f) << "the card pops and settles";
}

TEST_F(MenuScene, PlayStartsTheFurthestLevelBehindTheFade) {
  Open(4);
  nav->PlayButton->Press();
  nav->PlayButton->Press();
  Step();
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, 4);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Game_Menu") << "the screen is covered first";
  StepSeconds(2.0);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Game_Scene");
}

}  // namespace

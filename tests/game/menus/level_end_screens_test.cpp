// The victory and defeat screens: what they pay and when, where the level index goes, which ways
// on they offer, and rewards that survive the game being killed in the background.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/runtime.h"
#include "engine/core/world.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/skill_choice_component.h"
#include "game/combat/skill_choice_panel.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/core/scriptable_instance.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/glyph_config.h"
#include "game/menus/defeat_screen_panel.h"
#include "game/menus/reward_components.h"
#include "game/menus/victory_screen_panel.h"

namespace {

using game::DefeatScreenPanel;
using game::PlayerData;
using game::SceneCache;
using game::VictoryScreenPanel;

// Plays out the end of a level on hand-built victory and defeat panels, with payouts written over
// the loaded data of this level. The tests display a panel, press its buttons, collect, close or
// pause, and then read the wallet, the card stacks and two level indices: the one being played and
// the one stored as progress. A victory moves the stored index on display and the played one only
// some time after a press. Wallet, level data and SceneCache are shared singletons, so tests that
// loop over rows put back what each row relies on.
constexpr int32_t kLevel = 4;

// The template is a function that builds the reward under whatever parent it is given. Its fields
// are wired to objects made in the same call, so two rewards from one template share no texts.
std::shared_ptr<const eng::Prefab> CoinRewardTemplate() {
  return std::make_shared<const eng::Prefab>(eng::Prefab{"coin_reward", [](eng::Transform* parent) {
    eng::GameObject* root = eng::NewUiObject("CoinReward", parent);
    auto* reward = root->AddComponent<game::ScRewardComponent>();
    reward->Container = eng::NewUiObject("Container", root->transform());
    reward->AmountText = eng::CreateText(reward->Container->transform(), "Amount", "");
    return root;
  }});
}

std::shared_ptr<const eng::Prefab> CardRewardTemplate() {
  return std::make_shared<const eng::Prefab>(eng::Prefab{"card_reward", [](eng::Transform* parent) {
    eng::GameObject* root = eng::NewUiObject("CardReward", parent);
    auto* reward = root->AddComponent<game::GlyphRewardComponent>();
    reward->Container = eng::NewUiObject("Container", root->transform());
    reward->Stack = eng::CreateText(reward->Container->transform(), "Stack", "");
    // The dot sits inside the container, so it is hidden along with the container whatever its own
    // state.
    reward->Notification = eng::NewUiObject("Dot", reward->Container->transform());
    return root;
  }});
}

class LevelEndTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    events = eng::CreateEventSystem();
    config = std::make_shared<game::GameConfig>();
    config->UnlockTechTreeAt = 3;
    config->UnlockGlyphUpgradeAt = 5;
    config->GlyphBaseSCUpgrade = 100;
    config->GlyphUpgradeLevelInflation = 100;
    // Stacks() takes positions in this order. The default reward names only the first three, so
    // position 3 reveals a card paid from outside the level's list.
    for (const char* id : {"caret", "v", "x", "star"}) {
      auto glyph = std::make_shared<game::GlyphConfig>();
      glyph->Id = id;
      config->ListenedGlyphs.push_back(glyph);
    }
    // The map gets the same config object the fixture holds, so later changes to its members, such
    // as those in MakeSkillChoice, reach the code that looks the config up.
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {config};
    SetLevel(50, 20, 2, {"caret", "v", "x"});
    SceneCache::Instance().PlayLevelIndex = kLevel;
    // An affordable upgrade would hide NextLevelButton, which other tests press, so the price is
    // set beyond any wallet.
    SceneCache::Instance().LowestTechCost = std::numeric_limits<int64_t>::max();  // nothing to buy
  }

  // Overwrites the loaded level in place, so panels displayed afterwards use these payouts. The
  // helper returns void because ASSERT_NE needs that; when it fails it leaves only this helper,
  // not the calling test.
  static void SetLevel(int32_t win, int32_t lose, int32_t cards, std::vector<std::string> glyphs) {
    game::LevelData* level = game::DataLoader::Instance().LevelData.Find(kLevel);
    ASSERT_NE(level, nullptr);
    level->ScWin = win;
    level->ScLose = lose;
    level->GlyphRewardAmount = cards;
    level->GlyphReward = std::move(glyphs);
  }

  VictoryScreenPanel* MakeVictory() {
    eng::ConstructionScope scope;
    // Each panel gets a canvas of its own, and Made notes that canvas so a row can later remove
    // the whole tree.
    eng::GameObject* root = Made(eng::NewUiObject("Victory", eng::CreateCanvas()->transform()));
    eng::GameObject* container = eng::NewUiObject("Container", root->transform());
    auto* panel = root->AddComponent<VictoryScreenPanel>();
    panel->Container = container;
    panel->NextLevelButton = eng::CreateButton(container->transform(), "Next", "Next level");
    panel->MainMenuButton = eng::CreateButton(container->transform(), "Menu", "Menu");
    panel->NextLevelIndex = eng::CreateText(container->transform(), "Chapter", "");
    // The dot is a child of the menu button and so cannot be seen while that button is hidden.
    panel->LeaveNotification = eng::NewUiObject("Dot", panel->MainMenuButton->transform());
    panel->RewardParent = eng::NewUiObject("Rewards", container->transform())->transform();
    panel->ScRewardComponentPrefab = CoinRewardTemplate();
    panel->GlyphRewardComponentPrefab = CardRewardTemplate();
    return panel;
  }

  DefeatScreenPanel* MakeDefeat() {
    eng::ConstructionScope scope;
    eng::GameObject* root = Made(eng::NewUiObject("Defeat", eng::CreateCanvas()->transform()));
    eng::GameObject* container = eng::NewUiObject("Container", root->transform());
    auto* panel = root->AddComponent<DefeatScreenPanel>();
    panel->Container = container;
    panel->RetryButton = eng::CreateButton(container->transform(), "Retry", "Retry");
    panel->LeaveButton = eng::CreateButton(container->transform(), "Leave", "Menu");
    panel->LeaveNotification = eng::NewUiObject("Dot", panel->LeaveButton->transform());
    panel->RewardParent = eng::NewUiObject("Rewards", container->transform())->transform();
    // No card template is given, as a defeat pays coins only, even on a level that names cards.
    panel->ScRewardComponentPrefab = CoinRewardTemplate();
    return panel;
  }

  // A skill choice of one card, offering the health boost.
  game::SkillChoicePanel* MakeSkillChoice() {
    config->StatDatas = {{"Vitality", game::HeroStat::HP, "health", nullptr, nullptr, nullptr}};
    // With one drop and one card there is no doubt which boost a press takes. Its 0.2 is the value
    // the test of repeated takes expects back.
    config->SkillChoiceDrops = {{"hp", game::HeroStat::HP, 0.2f}};
    eng::ConstructionScope scope;
    eng::GameObject* root = Made(eng::NewUiObject("SkillChoice", eng::CreateCanvas()->transform()));
    auto* panel = root->AddComponent<game::SkillChoicePanel>();
    panel->Container = eng::NewUiObject("Container", root->transform());
    eng::Button* button = eng::CreateButton(panel->Container->transform(), "Card", "");
    auto* card = button->gameObject()->AddComponent<game::SkillChoiceComponent>();
    card->TakeButton = button;
    panel->SkillChoiceComponents.push_back(card);
    return panel;
  }
  eng::GameObject* Made(eng::GameObject* panelRoot) {
    made.push_back(panelRoot->transform()->parent()->gameObject());  // the canvas, and the panel with it
    return panelRoot;
  }

  int32_t Stacks(size_t glyph) const { return config->ListenedGlyphs[glyph]->GetCurrentStacks(); }
  // Two cards drawn from three names can be any pair, so tests with the default reward compare
  // this sum instead of single glyphs.
  int32_t AllStacks() const {
    int32_t sum = 0;
    for (size_t i = 0; i < config->ListenedGlyphs.size(); ++i) sum += Stacks(i);
    return sum;
  }
  // This is the saved progress, separate from PlayLevelIndex, which says what is played next.
  // After a victory the two differ until the change of level is done.
  static int32_t StoredLevel() { return SceneCache::Instance().GetCurrentLevelIndex(); }

  eng::EventSystem* events = nullptr;
  std::shared_ptr<game::GameConfig> config;
  std::vector<eng::GameObject*> made;
};

TEST_F(LevelEndTest, AVictoryUnlocksAtOncePaysCoinsAndDistinctCardsOnceAndAdvancesOneLevel) {
  // Five cards are asked for but three glyphs are named. As cards are distinct, three are paid,
  // and with the coins that makes the four components counted below.
  SetLevel(50, 20, 5, {"caret", "v", "x"});  // more cards asked than the level names
  VictoryScreenPanel* panel = MakeVictory();
  panel->Display();
  EXPECT_EQ(StoredLevel(), kLevel + 1) << "unlocked before any tap";
  EXPECT_EQ(panel->NextLevelIndex->text, "Chapter 6");
  EXPECT_TRUE(SceneCache::Instance().ShowFloatingCardMainMenu);
  ASSERT_EQ(panel->genericRewardComponents.Count(), 4u) << "the coins and three distinct cards";
  // The coins come first in the list, ahead of the cards.
  auto* coins = dynamic_cast<game::ScRewardComponent*>(panel->genericRewardComponents.At(0));
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->AmountText->text, "+50");
  StepSeconds(1.0);
  EXPECT_EQ(PlayerData::scWallet(), 0) << "nothing is paid before a press";

  panel->NextLevelButton->Press();
  EXPECT_EQ(PlayerData::scWallet(), 50);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Stacks(i), 1) << config->ListenedGlyphs[i]->Id;
  EXPECT_EQ(Stacks(3), 0);
  EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, kLevel) << "the index moves once the screen is covered";
  // This wait lets the change of level finish. The stored index must still be kLevel + 1 after it:
  // it already moved on display, and a second step would skip a level.
  StepSeconds(1.2);
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, kLevel + 1);
  EXPECT_EQ(StoredLevel(), kLevel + 1);
}

TEST_F(LevelEndTest, ADefeatPaysItsConsolationAndKeepsTheLevel) {
  // SetUp sets only the played index. The stored one is set here so that the last check has a
  // known value to compare with.
  SceneCache::Instance().SetCurrentLevelIndex(kLevel);
  DefeatScreenPanel* panel = MakeDefeat();
  panel->Display();
  StepSeconds(1.0);
  panel->RetryButton->Press();
  EXPECT_EQ(PlayerData::scWallet(), 20);
  EXPECT_EQ(AllStacks(), 0);
  StepSeconds(1.2);
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, kLevel);
  EXPECT_EQ(StoredLevel(), kLevel);
  EXPECT_FALSE(SceneCache::Instance().ShowFloatingCardMainMenu);
}

// However the presses, taps and closes come, each pays, boosts or leaves once. The presses play
// the combat scene again (the test's own scene, which is not registered, so nothing loads): the
// menu scene would replace the test's objects.
TEST_F(LevelEndTest, EachPressTakeAndCloseCountsOnce) {
  struct Row {
    std::string name;
    std::function<void()> run;
  };
  // Displays a panel and gives it a second to appear. It hands back the pointer with its own type,
  // so a row can build, show and keep a panel in one line.
  auto shown = [](auto* panel) {
    panel->Display();
    StepSeconds(1.0);
    return panel;
  };
  const std::vector<Row> rows = {
      {"both victory buttons in one frame",
       [&] {
         VictoryScreenPanel* v = shown(MakeVictory());
         // Both presses come with no frame between them, so the first one must already shut out
         // the second. If both counted, the wallet would hold 100.
         v->NextLevelButton->Press();
         v->MainMenuButton->Press();
         StepSeconds(1.5);
         EXPECT_EQ(PlayerData::scWallet(), 50);
         EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, kLevel + 1);
       }},
      {"a second collect",
       [&] {
         VictoryScreenPanel* v = shown(MakeVictory());
         // Stacks are not reset between rows, unlike the wallet, and the row before has already
         // paid cards. The count is therefore taken first and only the gain of two is checked.
         const int32_t cards = AllStacks();
         v->CollectRewards();
         v->CollectRewards();
         EXPECT_EQ(PlayerData::scWallet(), 50);
         EXPECT_EQ(AllStacks(), cards + 2);
       }},
      {"both defeat buttons in one frame",
       [&] {
         DefeatScreenPanel* d = shown(MakeDefeat());
         d->RetryButton->Press();
         d->LeaveButton->Press();
         StepSeconds(1.5);
         EXPECT_EQ(PlayerData::scWallet(), 20);
         EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, kLevel);
       }},
      {"the background, then a press",
       [&] {
         DefeatScreenPanel* d = shown(MakeDefeat());
         // Going to the background can collect the reward as well as a press can. Both together
         // must pay 20, not 40.
         d->OnApplicationPause(true);
         d->RetryButton->Press();
         EXPECT_EQ(PlayerData::scWallet(), 20);
       }},
      {"a second take on the skill cards",
       [&] {
         game::SkillChoicePanel* panel = shown(MakeSkillChoice());
         game::SkillChoiceComponent* card = panel->SkillChoiceComponents[0].Get();
         card->TakeButton->Press();
         card->TakeButton->Press();
         // A direct call goes past the button, so the card itself has to refuse a further take.
         // Three counted takes would give about 0.6 and a count of 3.
         card->OnTake();
         EXPECT_FLOAT_EQ(game::HeroStatController::Instance().GetTempBuff(game::HeroStat::HP), 0.2f);
         EXPECT_EQ(panel->ChoosenSkills[game::HeroStat::HP], 1);
       }},
      {"a close during the display delay",
       [&] {
         VictoryScreenPanel* v = MakeVictory();
         // A one-second delay puts the close at 0.3 s well before the panel appears. The two
         // seconds that follow outlast what is left of the delay.
         v->DisplayDelayTime = 1.0f;
         v->Display();
         StepSeconds(0.3);
         v->Close();
         EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen()) << "the fight must not stay frozen";
         EXPECT_TRUE(events->enabled());
         StepSeconds(2.0);
         EXPECT_FALSE(v->IsOpen());
         EXPECT_TRUE(events->enabled());
         EXPECT_EQ(PlayerData::scWallet(), 0) << "closing pays nothing";
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Earning the negative of the balance brings the wallet to 0, so each row can check the full
    // amount rather than a difference.
    PlayerData::EarnSC(-PlayerData::scWallet());
    SceneCache::Instance().PlayLevelIndex = kLevel;
    row.run();
    // Removing the canvases takes the row's panels away before the next row starts. The list is
    // then emptied, so no object is destroyed twice.
    for (eng::GameObject* go : made) eng::Destroy(go);
    made.clear();
    Step();
  }
}

TEST_F(LevelEndTest, RewardsCollectedInTheBackgroundSurviveAKill) {
  VictoryScreenPanel* panel = MakeVictory();
  panel->Display();
  StepSeconds(1.0);
  eng::Runtime::Get().PostNotification(eng::AppNotification::Pause);
  // Nothing here calls CollectRewards or Save. Payout and saving must both come from the pause
  // notification, in this one step before the restart.
  Step();
  Restart();  // killed in the background: nothing saved after the pause
  EXPECT_EQ(PlayerData::scWallet(), 50);
  EXPECT_EQ(AllStacks(), 2);
  EXPECT_EQ(StoredLevel(), kLevel + 1);
}

// Which ways on the victory screen offers: the menu from UnlockTechTreeAt; with an upgrade
// waiting there (one the menu will show), only the menu.
TEST_F(LevelEndTest, TheWaysOnFollowTheUnlocksAndTheUpgradeHint) {
  struct Row {
    std::string name;
    int32_t played;
    int64_t wallet;
    int64_t lowestTech;
    bool menu, next, dot;
  };
  // Tech unlocks at 3 and glyphs at 5 (the menu shows them from those current indices). The level
  // pays 50 coins and two cards; a glyph upgrade at level 0 costs 100 coins (from the wallet as
  // it is) and 1 card.
  const std::vector<Row> rows = {
      {"before the menu unlocks", 1, 0, 10, false, true, false},
      {"menu, nothing to buy", 4, 0, std::numeric_limits<int64_t>::max(), true, true, false},
      {"menu, tech affordable with the reward", 4, 0, 40, true, false, true},
      {"menu, a glyph upgrade the menu shows", 4, 100, std::numeric_limits<int64_t>::max(), true, false, true},
      {"a glyph upgrade, but the glyph screen is still hidden", 2, 1000, std::numeric_limits<int64_t>::max(), false,
       true, false},
      {"tech affordable, but the tech tree is still hidden", 1, 1000, 10, false, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PlayerData::EarnSC(row.wallet - PlayerData::scWallet());
    SceneCache::Instance().PlayLevelIndex = row.played;
    // The victory in the row before has moved the stored index on, to 5 after a row that played
    // level 4. It is written back here so that this row's victory starts from its own level.
    game::Database::Instance().SetData(SceneCache::CURRENT_LEVEL_INDEX_KEY, row.played, false);
    SceneCache::Instance().LowestTechCost = row.lowestTech;
    // The played level takes over the payout that SetUp gave kLevel, so rows on different levels
    // pay the same 50 coins and two cards. For level 4 the copy is onto itself and changes
    // nothing.
    game::LevelData* level = game::DataLoader::Instance().LevelData.Find(row.played);
    ASSERT_NE(level, nullptr);
    *level = *game::DataLoader::Instance().LevelData.Find(kLevel);
    VictoryScreenPanel* panel = MakeVictory();
    panel->Display();
    EXPECT_EQ(panel->MainMenuButton->gameObject()->activeSelf(), row.menu);
    EXPECT_EQ(panel->NextLevelButton->gameObject()->activeSelf(), row.next);
    EXPECT_EQ(panel->LeaveNotification->activeSelf(), row.dot);
    // Closing pays nothing, so no cards pile up that could make a glyph upgrade possible in a
    // later row.
    panel->Close();
    eng::Destroy(panel->gameObject());
    Step();
  }
}

TEST_F(LevelEndTest, AnUnknownGlyphIsLeftOutAndTheOthersStillPay) {
  // No coins are won, so there is no coin component either. The single component is the card for
  // "caret".
  SetLevel(0, 0, 2, {"caret", "no_such_glyph"});
  VictoryScreenPanel* panel = MakeVictory();
  panel->Display();
  ASSERT_EQ(panel->genericRewardComponents.Count(), 1u);
  panel->CollectRewards();
  EXPECT_EQ(Stacks(0), 1);

  // The same panel is displayed again with nothing to win. The component from the first display
  // must be gone, and the floating card must not be announced.
  SetLevel(0, 0, 0, {});
  panel->Display();
  EXPECT_EQ(panel->genericRewardComponents.Count(), 0u);
  EXPECT_FALSE(SceneCache::Instance().ShowFloatingCardMainMenu);
}

}  // namespace

// The skill choice between waves: offers of distinct stats weighted by their drops, what the
// cards show, and exactly one boost per display.
#include "game/combat/skill_choice_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/skill_choice_check.h"
#include "game/combat/skill_choice_component.h"
#include "game/core/scene_cache.h"
#include "game/core/scriptable_instance.h"
#include "game/data/game_config.h"

namespace {

using game::HeroStat;
using game::SkillChoiceComponent;
using game::SkillChoiceDrop;
using game::SkillChoicePanel;

// Seven drops over six stats: ShapeDamageMult comes twice. The tests below lean on both counts,
// six for the number of offers and seven for the odds.
std::vector<SkillChoiceDrop> SixStats() {
  return {{"power_a", HeroStat::ShapeDamageMult, 0.1f}, {"power_b", HeroStat::ShapeDamageMult, 0.2f},
          {"precision", HeroStat::PerfectShapeDamageMult, 0.25f}, {"hp", HeroStat::HP, 0.2f},
          {"luck", HeroStat::Luck, 0.1f}, {"coin", HeroStat::Coin, 0.25f}, {"drain", HeroStat::Lifesteal, 0.05f}};
}

TEST(SkillChoiceOffers, DistinctStatsWeightedByTheirDrops) {
  struct Row {
    std::string name;
    std::vector<SkillChoiceDrop> drops;
    size_t cards;
    // The smaller of the card count and the number of distinct stats. Three drops on HP, HP and
    // Luck make 2 offers for 3 cards.
    size_t expectedOffers;
  };
  const std::vector<Row> rows = {
      {"six stats, three cards", SixStats(), 3, 3},
      {"six stats, six cards", SixStats(), 6, 6},
      {"two stats for three cards", {{"a", HeroStat::HP, 0.1f}, {"b", HeroStat::HP, 0.2f}, {"c", HeroStat::Luck, 0.1f}}, 3, 2},
      {"no drops", {}, 3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each seed gets its own generator, so a failing draw can be repeated from the seed in the
    // message alone.
    for (uint64_t seed = 1; seed <= 200; ++seed) {
      eng::Rng rng(seed);
      const auto offers = SkillChoicePanel::DrawOffers(row.drops, row.cards, rng);
      ASSERT_EQ(offers.size(), row.expectedOffers);
      // The set folds equal stats into one, so a stat offered twice makes it smaller than the list
      // of offers.
      std::set<HeroStat> stats;
      for (const SkillChoiceDrop* offer : offers) stats.insert(offer->HeroStat);
      EXPECT_EQ(stats.size(), offers.size()) << "seed " << seed;
    }
  }

  // Power has two of seven drops, so it is the first offer about 2/7 of the time.
  const std::vector<SkillChoiceDrop> drops = SixStats();
  std::map<HeroStat, int> first;
  const int draws = 7000;
  // One generator runs through all the draws, since a new one with the same seed would repeat the
  // same draw 7000 times. The fixed seed keeps the result the same from run to run.
  eng::Rng rng(42);
  for (int i = 0; i < draws; ++i) ++first[SkillChoicePanel::DrawOffers(drops, 3, rng)[0]->HeroStat];
  // About 2000 of 7000 draws are expected here and 1000 for Luck, give or take 210. A draw that
  // picked evenly among the six stats would give power 1/6, or 0.167, well below the 0.256 needed.
  EXPECT_NEAR(first[HeroStat::ShapeDamageMult] / double(draws), 2.0 / 7.0, 0.03);
  EXPECT_NEAR(first[HeroStat::Luck] / double(draws), 1.0 / 7.0, 0.03);
}

class SkillChoiceTest : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // The state is fixed before each test, yet the tests find cards by stat through CardFor and do
    // not count on the order of the offers.
    eng::Random::InitState(7);
    events = eng::CreateEventSystem();
    config = std::make_shared<game::GameConfig>();
    config->StatDatas = {{"Vitality", HeroStat::HP, "health", nullptr, nullptr, nullptr},
                         {"Steady hand", HeroStat::Luck, "leeway for perfect traces", nullptr, nullptr, nullptr},
                         {"Fortune", HeroStat::Coin, "coins from enemies", nullptr, nullptr, nullptr}};
    // As many distinct stats as the usual panel has cards, so all three are on show whatever the
    // order. The tests that look up HP and Luck rely on this.
    config->SkillChoiceDrops = {{"hp", HeroStat::HP, 0.2f}, {"luck", HeroStat::Luck, 0.1f}, {"coin", HeroStat::Coin, 0.25f}};
    // The fixture keeps its own pointer to the same config, which lets a test change the drops
    // after this point and before Display().
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {config};
  }

  // A panel with `cards` cards of three star slots each.
  SkillChoicePanel* MakePanel(int cards) {
    // Lives until the function returns, so the panel and its cards are fully wired while it is
    // still open.
    eng::ConstructionScope scope;
    eng::GameObject* canvas = eng::CreateCanvas()->gameObject();
    eng::GameObject* root = eng::NewUiObject("SkillChoice", canvas->transform());
    eng::GameObject* container = eng::NewUiObject("Container", root->transform());
    auto* panel = root->AddComponent<SkillChoicePanel>();
    panel->Container = container;
    for (int i = 0; i < cards; ++i) {
      eng::Button* button = eng::CreateButton(container->transform(), "Card" + std::to_string(i), "");
      // The card sits on the button's own object, so the activeSelf() that CardFor reads covers
      // the button as well.
      auto* card = button->gameObject()->AddComponent<SkillChoiceComponent>();
      card->TakeButton = button;
      card->Title = eng::CreateText(button->transform(), "Title", "");
      card->Description = eng::CreateText(button->transform(), "Description", "");
      for (int s = 0; s < 3; ++s) card->Stars.push_back(eng::NewUiObject("Star", button->transform()));
      panel->SkillChoiceComponents.push_back(card);
    }
    return panel;
  }
  SkillChoiceComponent* Card(SkillChoicePanel* panel, int i) { return panel->SkillChoiceComponents[i].Get(); }
  // Hidden cards are skipped, so whatever drop one of them still holds is not taken for an offer.
  // Returns null when no card on show has the stat.
  SkillChoiceComponent* CardFor(SkillChoicePanel* panel, HeroStat stat) {
    for (auto& card : panel->SkillChoiceComponents)
      if (card->gameObject()->activeSelf() && card->SkillChoiceDrop.HeroStat == stat) return card.Get();
    return nullptr;
  }
  static int LitStars(SkillChoiceComponent* card) {
    int lit = 0;
    for (auto& star : card->Stars) lit += star->activeSelf() ? 1 : 0;
    return lit;
  }
  // Summed over all the stats, so a boost that lands on the wrong stat, or a second one, shows up
  // in the difference too.
  static float Buffs() {
    float sum = 0.0f;
    for (HeroStat stat : game::kAllHeroStats) sum += game::HeroStatController::Instance().GetTempBuff(stat);
    return sum;
  }
  static bool Registered() { return game::SceneCache::Instance().IsAnyPanelOpen(); }

  eng::EventSystem* events = nullptr;
  std::shared_ptr<game::GameConfig> config;
};

TEST_F(SkillChoiceTest, CardsDealInOneByOneAndShowTheirOffer) {
  SkillChoicePanel* panel = MakePanel(3);
  panel->Display();
  Step();
  SkillChoiceComponent* hp = CardFor(panel, HeroStat::HP);
  ASSERT_NE(hp, nullptr);
  // Called directly and not through the button, so it is the choice itself that has to refuse the
  // take, whatever the state of the input.
  hp->OnTake();
  EXPECT_EQ(Buffs(), 0.0f) << "no take before the cards have landed";
  EXPECT_EQ(hp->Description->text, "+20% health");
  EXPECT_EQ(hp->Title->text, "Vitality");
  EXPECT_EQ(LitStars(hp), 0);
  // Long enough for the first card to begin to show, but short of the third one's start at 0.3 s.
  StepSeconds(0.15);
  EXPECT_GT(Card(panel, 0)->CanvasGroup->alpha, 0.0f);
  EXPECT_EQ(Card(panel, 2)->CanvasGroup->alpha, 0.0f) << "the third card comes 0.3 s after Display";
  StepSeconds(0.6);
  EXPECT_TRUE(events->enabled());
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Card(panel, i)->CanvasGroup->alpha, 1.0f);
}

TEST_F(SkillChoiceTest, ATakeAddsOneBoostOnceAndClosesTheChoiceAfterItsFlight) {
  SkillChoicePanel* panel = MakePanel(3);
  // The same panel is shown twice, because the boosts and the count of takes have to carry over
  // from one display to the next.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    panel->Display();
    // Past the deal-in; a take before the cards have landed is refused.
    StepSeconds(0.8);
    SkillChoiceComponent* luck = CardFor(panel, HeroStat::Luck);
    ASSERT_NE(luck, nullptr);
    EXPECT_EQ(LitStars(luck), round - 1) << "stars count this level's earlier takes";
    const float before = Buffs();
    luck->TakeButton->Press();
    luck->TakeButton->Press();              // a second tap on the same card
    CardFor(panel, HeroStat::HP)->OnTake();  // and one on another card while they fly
    // The difference is what counts, as the first round's boost stays: the sum goes from 0 to 0.1,
    // then from 0.1 to 0.2.
    EXPECT_FLOAT_EQ(Buffs() - before, 0.1f) << "exactly one boost";
    EXPECT_FLOAT_EQ(game::HeroStatController::Instance().GetTempBuff(HeroStat::HP), 0.0f);
    EXPECT_EQ(LitStars(luck), round);
    EXPECT_EQ(LitStars(CardFor(panel, HeroStat::HP)), 0);
    EXPECT_EQ(panel->ChoosenSkills[HeroStat::Luck], round);

    // With the 0.15 s below, this pins the close to between 1.0 and 1.15 s after the take.
    StepSeconds(1.0);
    EXPECT_TRUE(Registered()) << "the wave waits for the cards' flight";
    StepSeconds(0.15);
    EXPECT_FALSE(Registered());
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(events->enabled());
  }
}

TEST_F(SkillChoiceTest, CardsRestUprightInPlaceAtTheNextOfferWhateverMomentTheTakeCame) {
  SkillChoicePanel* panel = MakePanel(3);
  for (int i = 0; i < 3; ++i) Card(panel, i)->transform()->localPosition = eng::Vec3(-300.0f + 300.0f * i, 0.0f, 0.0f);
  // Seconds after Display at which the first card is taken: once every card has landed, and
  // while the other two still swing in (the first has landed, so touches are on again).
  for (double takeAt : {0.8, 0.45}) {
    SCOPED_TRACE("take at " + std::to_string(takeAt) + " s");
    panel->Display();
    StepSeconds(takeAt);
    ASSERT_TRUE(events->enabled()) << "a real tap can land now";
    Card(panel, 0)->TakeButton->Press();
    StepSeconds(1.3);
    ASSERT_FALSE(panel->IsOpen());

    panel->Display();  // the next wave's offer
    StepSeconds(1.0);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("card " + std::to_string(i));
      const eng::Transform* t = Card(panel, i)->transform();
      EXPECT_LT(std::fabs(t->localEulerAngles().z), 0.5f) << "tilted";
      EXPECT_NEAR(t->localPosition.x, -300.0f + 300.0f * i, 0.5f);
      EXPECT_NEAR(t->localPosition.y, 0.0f, 0.5f);
    }
    Card(panel, 0)->TakeButton->Press();
    StepSeconds(1.3);
  }
}

TEST_F(SkillChoiceTest, TooFewStatsHideTheCardsLeftOverAndNoStatsCloseAtOnce) {
  // Two drops but a single stat, so one card is dealt and two are left over.
  config->SkillChoiceDrops = {{"hp", HeroStat::HP, 0.2f}, {"hp2", HeroStat::HP, 0.3f}};
  SkillChoicePanel* panel = MakePanel(3);
  panel->Display();
  StepSeconds(0.8);
  int shown = 0;
  for (int i = 0; i < 3; ++i) shown += Card(panel, i)->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  CardFor(panel, HeroStat::HP)->OnTake();
  StepSeconds(1.2);
  EXPECT_FALSE(Registered());

  config->SkillChoiceDrops.clear();
  panel->Display();
  StepSeconds(0.1);
  EXPECT_FALSE(Registered()) << "with nothing to offer the wave must not wait forever";
  EXPECT_TRUE(events->enabled());
}

TEST(SkillChoiceCheck, RefusesBoostsTheCardsCannotShow) {
  auto statData = [](HeroStat stat) { return game::StatData{"Name", stat, "what", nullptr, nullptr, nullptr}; };
  const game::TechData hpTech{"hp_1", HeroStat::HP, 0.1f, 100};
  const game::TechData coinTech{"coin_1", HeroStat::Coin, 0.1f, 100};
  struct Row {
    std::string name;
    std::vector<SkillChoiceDrop> drops;
    std::vector<HeroStat> presented;
    std::vector<const game::TechData*> tech;
    std::vector<std::string> problems;  // a piece of each problem expected, in order
  };
  const std::vector<Row> rows = {
      {"enough stats, all presented", SixStats(),
       {HeroStat::ShapeDamageMult, HeroStat::PerfectShapeDamageMult, HeroStat::HP, HeroStat::Luck, HeroStat::Coin,
        HeroStat::Lifesteal},
       {&hpTech},
       {}},
      {"two stats for three cards",
       {{"a", HeroStat::HP, 0.1f}, {"b", HeroStat::HP, 0.2f}, {"c", HeroStat::Luck, 0.1f}},
       {HeroStat::HP, HeroStat::Luck},
       {},
       {"2 distinct stats"}},
      {"a boost and a tech entry without a presentation",
       {{"a", HeroStat::HP, 0.1f}, {"b", HeroStat::Luck, 0.1f}, {"c", HeroStat::Lifesteal, 0.1f}},
       {HeroStat::HP, HeroStat::Luck},
       {&coinTech},
       {"\"c\" boosts Lifesteal", "\"coin_1\" raises Coin"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new config and report for each row, so no problem carries over to the next.
    game::GameConfig config;
    config.SkillChoiceDrops = row.drops;
    for (HeroStat stat : row.presented) config.StatDatas.push_back(statData(stat));
    game::DataCheckReport report;
    // The 3 is the number of cards to fill. The last row has three distinct stats, so it passes
    // that count and fails on the missing presentations alone.
    game::CheckSkillChoice(config, row.tech, 3, report);
    // Has to stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(report.problems.size(), row.problems.size());
    for (size_t i = 0; i < row.problems.size(); ++i)
      EXPECT_NE(report.problems[i].find(row.problems[i]), std::string::npos) << report.problems[i];
  }
}

}  // namespace

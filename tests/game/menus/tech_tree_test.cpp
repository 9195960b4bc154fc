// The tech tree's rules on a small tree of the shipped tech entries: which look each node takes
// for what has been bought, the cheapest purchasable node, and purchases with and without the
// coins, on locked nodes, twice in a row and on a node without an entry.
#include "game/menus/tech_tree_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/hero_tech_controller.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/menus/tech_tree_component.h"

namespace {

using game::TechTreeComponent;

constexpr int64_t kNone = std::numeric_limits<int64_t>::max();

// Five nodes over the first five tech entries (costs 120, 150, 180, 220, 260): node 0 is the
// root, 1 and 2 need it, 3 needs 1 or 2, and 4 needs 3.
class TechTreeTest : public testing_support::SaveTest {
 protected:
  enum Look { Bought, Available, Locked };

  void SetUp() override {
    SaveTest::SetUp();
    const auto& entries = game::DataLoader::Instance().TechDataList;
    ASSERT_GE(entries.size(), 5u);
    for (size_t i = 0; i < 5; ++i) ids.push_back(entries[i]->Id);
  }

  // Builds the tree; `bought` entries are marked bought in the save store first.
  void Build(const std::vector<int>& bought = {}, int nodeCount = 5) {
    for (int i : bought) game::Database::Instance().SetData(game::HeroTechController::TechKey(ids[i]), true, false);
    eng::ConstructionScope scope;
    eng::GameObject* root = eng::NewGameObject("TechTreePanel");
    eng::GameObject* container = eng::NewGameObject("Container", root->transform());
    eng::GameObject* content = eng::NewGameObject("Content", container->transform());
    eng::GameObject* holder = eng::NewGameObject("Nodes", content->transform());
    panel = root->AddComponent<game::TechTreePanel>();
    panel->Container = container;
    const std::vector<std::vector<int>> requirements = {{}, {0}, {0}, {1, 2}, {3}};
    for (int i = 0; i < nodeCount; ++i) {
      eng::GameObject* go = eng::NewGameObject("Node" + std::to_string(i), holder->transform());
      auto* node = go->AddComponent<TechTreeComponent>();
      node->ActiveContainer = eng::NewGameObject("Active", go->transform());
      node->AvailableContainer = eng::NewGameObject("Available", go->transform());
      node->LockedContainer = eng::NewGameObject("Locked", go->transform());
      node->CanAfforNotification = eng::NewGameObject("Dot", go->transform());
      for (int r : requirements[static_cast<size_t>(i) % requirements.size()])
        if (r < i) node->Requirements.emplace_back(nodes[static_cast<size_t>(r)]);
      nodes.push_back(node);
      panel->Components.emplace_back(node);
    }
  }
  // The panel keeps only the first `n` table entries: later nodes have none.
  void BuildWithEntries(size_t n) {
    Build({}, 6);
    for (size_t i = n; i < nodes.size(); ++i) nodes[i]->Setup(nullptr);
    panel->RefreshLowestCost();
  }

  Look LookOf(const TechTreeComponent* node) const {
    const bool active = node->ActiveContainer->activeSelf();
    const bool available = node->AvailableContainer->activeSelf();
    const bool locked = node->LockedContainer->activeSelf();
    EXPECT_EQ(int(active) + int(available) + int(locked), 1) << node->gameObject()->name << " shows one look";
    return active ? Bought : available ? Available : Locked;
  }
  // A new process on a new save, for the next case of a table.
  void Fresh() {
    eng::Runtime::Get().Reset();
    testing_support::EraseSaveFiles();
    Restart();
    nodes.clear();
  }
  bool IsBought(int i) const { return game::HeroTechController::Instance().IsTechActive(ids[static_cast<size_t>(i)]); }

  std::vector<std::string> ids;
  game::TechTreePanel* panel = nullptr;
  std::vector<TechTreeComponent*> nodes;
};

TEST_F(TechTreeTest, NodeLooksAndTheCheapestNodeFollowWhatIsBought) {
  struct Case {
    std::vector<int> bought;
    std::array<Look, 5> looks;
    int64_t lowest;
  };
  const Case cases[] = {
      {{}, {Available, Locked, Locked, Locked, Locked}, 120},
      {{0}, {Bought, Available, Available, Locked, Locked}, 150},
      // Either of two requirements opens a node.
      {{0, 2}, {Bought, Available, Bought, Available, Locked}, 150},
      {{0, 1}, {Bought, Bought, Available, Available, Locked}, 180},
      // A node bought without its requirements (an older tree) still opens the next one.
      {{3}, {Available, Locked, Locked, Bought, Available}, 120},
      {{0, 1, 2, 3, 4}, {Bought, Bought, Bought, Bought, Bought}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bought));
    Fresh();
    Build(c.bought);
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(LookOf(nodes[i]), c.looks[i]) << "node " << i;
    EXPECT_EQ(game::SceneCache::Instance().LowestTechCost, c.lowest);
  }
}

TEST_F(TechTreeTest, APurchasePaysOnceOpensTheNextNodesAndListenersSeeTheNewState) {
  game::PlayerData::EarnSC(400);
  Build();
  bool boughtWhenPaid = false;
  int64_t lowestWhenPaid = -2;
  game::PlayerData::onSCWalletChange.Add([&](int64_t) {
    boughtWhenPaid = IsBought(0);
    lowestWhenPaid = game::SceneCache::Instance().LowestTechCost;
  });
  const float damageBuff = game::HeroStatController::Instance().GetPermBuff(game::HeroStat::ShapeDamageMult);

  nodes[0]->AttemptPurchase();
  nodes[0]->AttemptPurchase();  // the second tap of a double tap
  EXPECT_TRUE(IsBought(0));
  EXPECT_EQ(game::PlayerData::scWallet(), 400 - 120);
  EXPECT_TRUE(boughtWhenPaid);
  EXPECT_EQ(lowestWhenPaid, 150);
  EXPECT_GT(game::HeroStatController::Instance().GetPermBuff(game::HeroStat::ShapeDamageMult), damageBuff);
  // The nodes it leads to open at once; the bought node's own look waits for its pop.
  EXPECT_EQ(LookOf(nodes[1]), Available);
  EXPECT_EQ(LookOf(nodes[2]), Available);
  StepSeconds(0.5);
  EXPECT_EQ(LookOf(nodes[0]), Bought);
  EXPECT_EQ(nodes[0]->transform()->localScale.x, 1.0f);
}

TEST_F(TechTreeTest, RefusedPurchasesChangeNothing) {
  struct Case {
    const char* what;
    int64_t wallet;
    int node;
  };
  const Case cases[] = {
      {"one coin short", 119, 0},
      {"locked, though affordable", 10000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    game::PlayerData::EarnSC(c.wallet);
    Build();
    nodes[static_cast<size_t>(c.node)]->AttemptPurchase();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(IsBought(i));
    EXPECT_EQ(game::PlayerData::scWallet(), c.wallet);
    EXPECT_EQ(game::SceneCache::Instance().LowestTechCost, 120);
  }
}

TEST_F(TechTreeTest, NodesWithoutAnEntryAreNotSold) {
  game::PlayerData::EarnSC(10000);
  BuildWithEntries(0);
  // A node without an entry reads as the dearest possible (the data check keeps the shipped tree
  // from having one).
  EXPECT_EQ(nodes[0]->GetCost(), std::numeric_limits<int32_t>::max());
  nodes[0]->AttemptPurchase();
  EXPECT_EQ(game::PlayerData::scWallet(), 10000);
  EXPECT_FALSE(nodes[0]->CanAfforNotification->activeSelf());
}

TEST_F(TechTreeTest, AnEntryTheTablesDoNotKnowIsNotCharged) {
  game::PlayerData::EarnSC(1000);
  Build();
  game::TechData stray{"not_in_the_table", game::HeroStat::HP, 0.5f, 10};
  nodes[0]->Setup(&stray);
  nodes[0]->AttemptPurchase();
  nodes[0]->AttemptPurchase();
  EXPECT_EQ(game::PlayerData::scWallet(), 1000);
  EXPECT_FALSE(nodes[0]->IsActive());
}

TEST_F(TechTreeTest, TheAffordabilityDotFollowsTheWalletWhileShown) {
  Build();
  panel->Container->SetActive(true);
  EXPECT_FALSE(nodes[0]->CanAfforNotification->activeSelf());
  game::PlayerData::EarnSC(120);
  EXPECT_TRUE(nodes[0]->CanAfforNotification->activeSelf());
  EXPECT_FALSE(nodes[1]->CanAfforNotification->activeSelf());
  game::PlayerData::SpendSC(1);
  EXPECT_FALSE(nodes[0]->CanAfforNotification->activeSelf());
}

}  // namespace

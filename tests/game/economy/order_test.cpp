// Orders: deliveries into entries (an item named twice fills its first unfilled
// entry), locked orders refusing, the saved order kept across a restart only
// while it matches its row, and the order box sinking what the standing avatar
// carries in shrinking batches at a quickening pace, with the surplus rule
// serving the item carried most without re-sorting the saved order.
#include <gtest/gtest.h>

#include <vector>

#include "common/harvest_fixture.h"
#include "engine/physics/collider.h"
#include "game/core/unique_id.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/economy/order_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"

namespace {

using game::Order;
using game::OrderBox;
using game::OrderController;
using game::OrderList;

class OrderTest : public testing_support::HarvestTest {
protected:
  void SetUp() override {
    HarvestTest::SetUp();
    gameConfig->SinkResourcesActivationDelay = 0.5f;
    gameConfig->SinkResourceAddStackDelay = 0.1f;
  }

  static OrderController *MakeBuilding(uint32_t uid, const OrderList &row,
                                       int unlockLevel = 0,
                                       bool surplus = false,
                                       OrderBox **boxOut = nullptr) {
    eng::GameObject *go = nullptr;
    OrderController *building = nullptr;
    OrderBox *box = nullptr;
    {
      eng::ConstructionScope scope;
      go = eng::NewGameObject("Building");
      go->AddComponent<game::UniqueID>()->SetSpecificID(uid);
      building = go->AddComponent<OrderController>();
      eng::GameObject *boxGo = eng::NewGameObject("OrderBox", go->transform());
      boxGo->transform()->localPosition = eng::Vec3(4.0f, 0.0f, 0.0f);
      auto *trigger = boxGo->AddComponent<eng::BoxCollider>();
      trigger->isTrigger = true;
      trigger->size = eng::Vec3(3.0f);
      box = boxGo->AddComponent<OrderBox>();
      box->SinkBasedOnWalletSurplus = surplus;
      box->LockedContainer = eng::NewGameObject("Locked", boxGo->transform());
      box->UnlockedContainer =
          eng::NewGameObject("Unlocked", boxGo->transform());
    }
    // After the set-up, as a building does once it knows its level.
    building->InitOrder(row, unlockLevel, 0, "Buildings.Camp");
    box->Init(building);
    if (boxOut)
      *boxOut = box;
    return building;
  }

  static game::HarvesterController *MakeAvatar(const eng::Vec3 &at) {
    return MakeHarvester(at, 0.1f, 0.01f, [](game::HarvesterController *h) {
      h->IsPlayer = true;
      h->gameObject()->AddComponent<game::PlayerController>();
    });
  }
};

TEST_F(OrderTest, DeliveriesFillEntriesInOrderAndALockedOrderRefusesThem) {
  OrderController *camp =
      MakeBuilding(21, {{"wood", 5, 0}, {"wood", 5, 0}, {"stone", 2, 0}}, 1);
  OrderBox *box = camp->gameObject()->GetComponentInChildren<OrderBox>();
  EXPECT_FALSE(camp->AddToOrder("wood", 5))
      << "the player's level 0 is below the unlock level";
  EXPECT_TRUE(box->LockedContainer->activeSelf());
  game::PlayerLevelXPController::Instance().Override(1, 0);
  box->Refresh();
  EXPECT_FALSE(box->LockedContainer->activeSelf());
  ASSERT_TRUE(camp->IsUnlocked());
  ASSERT_FALSE(camp->IsOrderFull());
  ASSERT_EQ(camp->CachedCurrentOrder->size(), 3u);
  int updates = 0;
  camp->onOrderUpdate.Add([&](OrderController *, Order *) { ++updates; });
  EXPECT_TRUE(camp->AddToOrder("wood", 7));
  EXPECT_TRUE(camp->AddToOrder("wood", 5))
      << "the second wood entry takes the next delivery";
  EXPECT_FALSE(camp->AddToOrder("wood", 1)) << "both wood entries are full";
  EXPECT_FALSE(camp->AddToOrder("gem", 1));
  EXPECT_TRUE(camp->AddToOrder("stone", 0))
      << "a delivery of nothing still counts";
  EXPECT_EQ(updates, 3);
  EXPECT_EQ((*camp->CachedCurrentOrder)[0].currentAmount, 5);
  EXPECT_EQ((*camp->CachedCurrentOrder)[1].currentAmount, 5);
  EXPECT_FALSE(camp->IsOrderFull());
}

TEST_F(OrderTest, TheStandingAvatarSinksShrinkingBatchesAtAQuickeningPace) {
  OrderController *camp = MakeBuilding(22, {{"wood", 100, 0}});
  game::HarvesterController *avatar = MakeAvatar(eng::Vec3(4.0f, 0.0f, 0.0f));
  avatar->AddStacks("wood", 120);
  std::vector<int> batches;
  std::vector<double> times;
  int last = 0;
  camp->onOrderUpdate.Add([&](OrderController *, Order *entry) {
    batches.push_back(entry->currentAmount - last);
    last = entry->currentAmount;
    times.push_back(eng::Time::time);
  });
  const double start = eng::Time::time;
  StepSeconds(12.0);
  ASSERT_GE(batches.size(), 4u);
  EXPECT_GE(times[0] - start, 0.5 - 1e-6)
      << "standing still for the activation wait first";
  EXPECT_EQ(std::vector<int>(batches.begin(), batches.begin() + 4),
            (std::vector<int>{4, 3, 3, 3}));
  EXPECT_GE(times[1] - times[0], 0.099 - 0.021);
  EXPECT_TRUE(camp->IsOrderFull());
  EXPECT_EQ(avatar->GetWallet().Get("wood"), 20);
}

TEST_F(OrderTest,
       SurplusServesTheItemCarriedMostAndAPartlyFilledOrderSurvivesARestart) {
  const OrderList row = {{"wood", 10, 0}, {"stone", 10, 0}};
  OrderController *camp = MakeBuilding(23, row, 0, true);
  game::HarvesterController *avatar = MakeAvatar(eng::Vec3(4.0f, 0.0f, 0.0f));
  avatar->AddStacks("stone", 6);
  avatar->AddStacks("wood", 2);
  StepSeconds(3.0);
  const OrderList &order = *camp->CachedCurrentOrder;
  ASSERT_EQ(order[0].itemId, "wood") << "the saved order keeps its own order";
  EXPECT_EQ(order[1].currentAmount, 6);
  EXPECT_EQ(order[0].currentAmount, 2);
  ASSERT_TRUE(Db().ForceWriteSave());

  Restart();
  Rebuild();
  OrderController *again = MakeBuilding(23, row, 0, true);
  EXPECT_EQ((*again->CachedCurrentOrder)[0].currentAmount, 2);
  EXPECT_EQ((*again->CachedCurrentOrder)[1].currentAmount, 6);
  OrderController *changed =
      MakeBuilding(23, {{"stone", 10, 0}, {"wood", 10, 0}});
  EXPECT_EQ((*changed->CachedCurrentOrder)[0].currentAmount, 0)
      << "a saved order unlike the row is replaced";
}

} // namespace

// Harvesters and produce: the tick rate, homing and counting (once, also in slow frames with
// several physics steps), the carried grid with its cap, and the synchronised wallet.
#include <gtest/gtest.h>

#include "common/harvest_fixture.h"
#include "engine/core/time.h"
#include "game/combat/hp_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/world/harvester_pile_controller.h"
#include "game/world/produce_pool.h"

namespace {

using game::HarvestableProduceController;
using game::HarvesterController;
using testing_support::HarvestTest;

class HarvesterTest : public HarvestTest {
 protected:
  // A produce of wood on its way to `harvester` from `from`, without the toss.
  static HarvestableProduceController* Fly(HarvesterController* harvester, const eng::Vec3& from) {
    auto* p = game::ProducePool::Take(game::DataLoader::Instance().GetItemData("wood")->producePrefab, from);
    p->Spawn("wood", from, harvester, false);
    return p;
  }
};

TEST_F(HarvesterTest, EveryTreeInReachIsHitOnEachTick) {
  auto* a = MakeHarvestable(eng::Vec3(1.0f, 0.0f, 0.0f), {.stacks = 100, .produce = 0});
  auto* b = MakeHarvestable(eng::Vec3(-1.0f, 0.0f, 0.0f), {.stacks = 100, .produce = 0});
  MakeHarvester(eng::Vec3(0.0f), 2.0f, 2.0f);
  StepSeconds(0.45);
  EXPECT_EQ(a->GetCurrentStacks(), 100) << "no tick in the first interval after the load";
  StepSeconds(2.3);  // ticks at about 0.5, 1.0, 1.5, 2.0 and 2.5 s
  EXPECT_EQ(a->GetCurrentStacks(), 95);
  EXPECT_EQ(b->GetCurrentStacks(), 95);
}

TEST_F(HarvesterTest, WithNothingInReachItTicksTheFrameSomethingComesInReach) {
  auto* tree = MakeHarvestable(eng::Vec3(10.0f, 0.0f, 0.0f), {.stacks = 100, .produce = 0});
  auto* harvester = MakeHarvester(eng::Vec3(0.0f), 2.0f, 2.0f);
  StepSeconds(3.0);
  harvester->transform()->SetPosition(eng::Vec3(9.0f, 0.0f, 0.0f));
  Step();
  EXPECT_EQ(tree->GetCurrentStacks(), 99);
}

TEST_F(HarvesterTest, ProduceFliesHomeAndCountsOnceEvenInSlowFrames) {
  auto* tree = MakeHarvestable(eng::Vec3(1.5f, 0.0f, 0.0f), {.stacks = 3, .produce = 2});
  auto* harvester = MakeHarvester(eng::Vec3(0.0f), 2.0f, 10.0f);
  int added = 0;
  harvester->onStackAdded.Add([&](const std::string& id, int n) { added += id == "wood" ? n : 0; });
  // Frames of 0.1 s: five physics steps each, the produce destroyed or pooled only at frame end.
  StepSeconds(4.0, 0.1);
  EXPECT_EQ(tree->GetCurrentStacks(), 0);
  EXPECT_EQ(harvester->GetWallet().Get("wood"), 6);
  EXPECT_EQ(added, 6);
  EXPECT_EQ(game::ProducePool::FreeCount("produce_wood"), ProducesBuilt()) << "every produce went back to the pool";

  auto* p = Fly(harvester, eng::Vec3(0.0f, 3.0f, 0.0f));
  p->ForceCollection();
  p->ForceCollection();
  EXPECT_EQ(harvester->GetWallet().Get("wood"), 7);
}

TEST_F(HarvesterTest, TheCollectionDelayRunsOutAtZeroButAnAuthoredZeroNeverHomes) {
  auto* harvester = MakeHarvester(eng::Vec3(0.0f));
  auto* exact = Fly(harvester, eng::Vec3(0.0f, 5.0f, 0.0f));
  exact->CollectionDelay = 0.2f;  // two frames of 0.1 s land exactly on 0
  Step(2, 0.1);
  EXPECT_TRUE(exact->IsHoming());
  auto* never = Fly(harvester, eng::Vec3(0.0f, 5.0f, 0.0f));
  never->CollectionDelay = 0.0f;
  StepSeconds(3.0);
  EXPECT_FALSE(never->IsHoming());
  EXPECT_EQ(harvester->GetWallet().Get("wood"), 1);
}

TEST_F(HarvesterTest, FastProduceFromFarAwayArrivesInsteadOfCirclingTheTarget) {
  auto* harvester = MakeHarvester(eng::Vec3(0.0f));
  Fly(harvester, eng::Vec3(0.0f, 400.0f, 30.0f));
  StepSeconds(8.0);
  EXPECT_EQ(harvester->GetWallet().Get("wood"), 1);
}

TEST_F(HarvesterTest, ProduceOfAVanishedHarvesterIsDroppedUncounted) {
  auto* harvester = MakeHarvester(eng::Vec3(0.0f));
  auto* p = Fly(harvester, eng::Vec3(0.0f, 30.0f, 0.0f));
  eng::Ref<HarvestableProduceController> produce = p;
  StepSeconds(0.6);
  eng::Destroy(harvester->gameObject());
  StepSeconds(0.5);
  EXPECT_TRUE(!produce || produce->IsParked()) << "back in the pool, hidden";
}

TEST_F(HarvesterTest, ProduceInFlightWhenTheSceneIsLeftStillCountsForTheAvatar) {
  auto* avatar = MakeHarvester(eng::Vec3(0.0f), 2.0f, 2.0f, [](HarvesterController* h) { h->SyncWithGlobalInventory = true; });
  auto* worker = MakeHarvester(eng::Vec3(8.0f, 0.0f, 0.0f));
  Step();
  Fly(avatar, eng::Vec3(0.0f, 30.0f, 0.0f));
  Fly(worker, eng::Vec3(8.0f, 30.0f, 0.0f));
  Fly(avatar, eng::Vec3(0.0f, 30.0f, 0.0f))->ForceCollection();
  Rebuild();
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("wood"), 2) << "each counted once; a worker's is not the inventory's";
}

TEST_F(HarvesterTest, CarriedModelsStackInColumnsTowardsMinusXUpToTheCap) {
  auto* harvester = MakeHarvester(eng::Vec3(0.0f), 2.0f, 2.0f, [](HarvesterController* h) {
    h->Display3dStack = true;
    h->stackColumn = 2;
    h->MaxStackedModels = 6;
  });
  Step();
  eng::Transform* back = harvester->GetStackPivot();
  // The model that joined the stack last.
  auto top = [back] { return back->GetChild(back->childCount() - 1)->gameObject(); };
  std::vector<eng::Ref<eng::GameObject>> models;
  for (int i = 0; i < 5; ++i) {
    auto* p = Fly(harvester, eng::Vec3(0.0f, 3.0f, 0.0f));
    harvester->AddStacks(p, 1);
    EXPECT_TRUE(p->IsParked()) << "the produce itself goes back to its pool";
    models.push_back(top());
  }
  const eng::Vec3 cells[] = {{0, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {0, 2, 0}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(models[i]->transform()->localPosition, cells[i]) << "model " << i;
  EXPECT_EQ(harvester->RemoveStacks("wood", 1), 1);
  Step();
  EXPECT_EQ(back->childCount(), 4) << "the top model goes";
  auto* again = Fly(harvester, eng::Vec3(0.0f, 3.0f, 0.0f));
  harvester->AddStacks(again, 1);
  EXPECT_EQ(top(), models[4].Get()) << "the model put down is the one taken up again";
  EXPECT_EQ(top()->transform()->localPosition, eng::Vec3(0, 2, 0)) << "the cursor went back one cell";
  for (int i = 0; i < 4; ++i) harvester->AddStacks(Fly(harvester, eng::Vec3(0.0f, 3.0f, 0.0f)), 1);
  EXPECT_EQ(harvester->GetStackedObjectCount(), 6) << "models beyond the cap are not shown";
  EXPECT_EQ(harvester->GetWallet().Get("wood"), 9) << "but every unit is counted";
}

TEST_F(HarvesterTest, APileHarvesterTakesFromEveryReadyOneAroundItsPivotAndKeepsWhatLandsWhereItLands) {
  auto* a = MakeHarvestable(eng::Vec3(1.0f, 0.0f, 0.0f), {.stacks = 10, .produce = 0});
  auto* b = MakeHarvestable(eng::Vec3(-1.0f, 0.0f, 0.0f), {.stacks = 10, .produce = 0});
  game::HarvesterPileController* pile = nullptr;
  {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("PileHarvester");
    go->transform()->SetPosition(eng::Vec3(0.0f, 0.0f, 20.0f));  // its reach is around the pivot, not itself
    pile = go->AddComponent<game::HarvesterPileController>();
    pile->HarvestRadius = 2.0f;
    pile->HarvestSpeed = 2.0f;
    pile->Display3dStack = true;
    pile->CollectPivot = eng::NewGameObject("Collect")->transform();
    pile->StackPivot = eng::NewGameObject("Heap", go->transform())->transform();
    go->AddComponent<game::HPController>()->HP = 1;
  }
  StepSeconds(1.2);  // ticks at about 0.5 and 1.0 s
  EXPECT_EQ(a->GetCurrentStacks(), 8);
  EXPECT_EQ(b->GetCurrentStacks(), 8);

  auto* p = Fly(pile, eng::Vec3(0.3f, 20.5f, 0.2f));
  pile->AddStacks(p, 1);
  ASSERT_EQ(pile->GetStackPivot()->childCount(), 1);
  eng::Ref<eng::GameObject> model = pile->GetStackPivot()->GetChild(0)->gameObject();
  EXPECT_LT(glm::length(model->transform()->position() - eng::Vec3(0.3f, 20.5f, 0.2f)), 1e-4f) << "it stays where it arrived";
  EXPECT_EQ(pile->GetStackedObjectCount(), 1);

  // A dead character harvests nothing, as the ordinary harvester.
  auto* health = pile->GetComponent<game::HPController>();
  health->Hit(5, nullptr, false);
  ASSERT_TRUE(health->IsDead());
  StepSeconds(2.0);
  EXPECT_EQ(a->GetCurrentStacks(), 8);
}

TEST_F(HarvesterTest, TheSynchronisedWalletIsTheInventory) {
  auto& inventory = game::InventoryController::Instance();
  inventory.AddItem("stone", 2);
  auto* harvester = MakeHarvester(eng::Vec3(0.0f), 2.0f, 2.0f, [](HarvesterController* h) {
    h->SyncWithGlobalInventory = true;
    h->IsPlayer = true;
  });
  Step();
  EXPECT_EQ(harvester->GetWallet().Get("stone"), 2) << "a new avatar starts from the inventory";
  harvester->AddStacks("wood", 4);
  EXPECT_EQ(inventory.GetAmount("wood"), 4);
  EXPECT_TRUE(harvester->Has("stone", 50)) << "a synchronised Has ignores the amount";
  EXPECT_EQ(harvester->RemoveStacks("stone", 3), 2);
  EXPECT_EQ(harvester->GetWallet(), inventory.Items());
  EXPECT_FALSE(harvester->Has("stone", 1));
}

}  // namespace

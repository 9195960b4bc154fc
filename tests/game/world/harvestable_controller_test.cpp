// Harvestables: the hit cadence and stacks, the permanent depletion and its save, the refill
// clock, the pile's heap, the land circle's inclusion and the closest-harvestable search.
#include <gtest/gtest.h>

#include <vector>

#include "common/harvest_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "game/core/database.h"
#include "game/world/circle_inclusion.h"

namespace {

using game::HarvestableController;
using testing_support::HarvestTest;

// A land circle of a given radius around the world origin that tells its listeners when it grows.
class FakeCircle : public eng::Component, public game::CircleInclusion {
 public:
  float radius = 5.0f;
  eng::Event<float> changed;

  bool IsInsideHealed(const eng::Vec3& p, float margin) const override {
    return glm::length(eng::Vec2(p.x, p.z)) < radius + margin;
  }
  eng::ListenerToken AddToDelegate(const eng::Object* owner, std::function<void(float)> listener) override {
    listener(radius);
    return changed.Add(owner, std::move(listener));
  }
  void RemoveFromDelegate(eng::ListenerToken token) override { changed.Remove(token); }
  void Grow(float to) {
    radius = to;
    changed.Invoke(to);
  }
  void Awake() override { Set(this, this); }
};

TEST_F(HarvestTest, StacksComeOffAtTheFirstHitThenEveryHitsToHarvest) {
  struct Case {
    int stacks, hits;
    std::vector<bool> stackPerHit;  // what each successive hit returns
  };
  const Case cases[] = {
      {3, 2, {true, false, true, false, true, false}},
      {1, 1, {true, false}},
      {2, 3, {true, false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stacks << " stacks, " << c.hits << " hits");
    auto* tree = MakeHarvestable(eng::Vec3(0.0f), {.stacks = c.stacks, .hits = c.hits, .produce = 0});
    Step();
    for (size_t i = 0; i < c.stackPerHit.size(); ++i) EXPECT_EQ(tree->TryHarvest(nullptr, false, 1), c.stackPerHit[i]) << "hit " << i + 1;
    EXPECT_EQ(tree->GetCurrentStacks(), 0);
    EXPECT_FALSE(tree->CanHarvest()) << "the last hit is refused";
    EXPECT_FALSE(tree->ReadyRender->activeSelf());
    EXPECT_TRUE(tree->DepletedRender->activeSelf());
    EXPECT_FALSE(tree->Collider->enabled()) << "a depleted harvestable inside the circle does not block";
  }
}

TEST_F(HarvestTest, APermanentlyDepletedHarvestableStaysGoneAfterAReload) {
  auto* tree = MakeHarvestable(eng::Vec3(0.0f), {.stacks = 1, .produce = 0, .destroyIfDepleted = true, .uniqueId = 4242});
  eng::Ref<HarvestableController> ref = tree;
  Step();
  bool lastState = true;
  tree->onStateChange.Add([&](bool ready) { lastState = ready; });
  EXPECT_TRUE(tree->TryHarvest(nullptr, false, 1));
  EXPECT_TRUE(tree->IsToBeDestroyed());
  EXPECT_FALSE(lastState);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Db().GetData("harvest_4242", false));
  EXPECT_TRUE(HarvestableController::HarvestableControllers()["wood"].empty()) << "it left the registry";

  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  Rebuild();
  ref = MakeHarvestable(eng::Vec3(0.0f), {.stacks = 1, .produce = 0, .destroyIfDepleted = true, .uniqueId = 4242});
  auto* other = MakeHarvestable(eng::Vec3(3.0f, 0.0f, 0.0f), {.stacks = 1, .produce = 0, .destroyIfDepleted = true, .uniqueId = 7});
  Step();
  EXPECT_FALSE(ref) << "gone again at load";
  EXPECT_TRUE(other->CanHarvest());
}

TEST_F(HarvestTest, RefillComesOnTheFirstClockStepPastRegenTime) {
  auto* tree = MakeHarvestable<game::HarvestableRegenController>(
      eng::Vec3(0.0f), {.stacks = 2, .hits = 2, .produce = 0}, [](auto* h) { h->RegenTime = 12.0f; });
  // The clock already counted a little before the emptying: that time counts too.
  StepSeconds(1.0);
  for (int i = 0; i < 3; ++i) tree->TryHarvest(nullptr, false, 1);
  ASSERT_FALSE(tree->CanHarvest());
  const double emptiedAt = eng::Time::time;
  while (!tree->CanHarvest() && eng::Time::time < emptiedAt + 30.0) Step();
  const double after = eng::Time::time - emptiedAt;
  EXPECT_GT(after, 10.0);
  EXPECT_LT(after, 15.0);
  EXPECT_EQ(tree->GetCurrentStacks(), 2);
  EXPECT_TRUE(clock->HarvestableRegenControllers.empty()) << "a refilled harvestable leaves the clock";
  // The next stack again takes a full HitsToHarvest: only the very first one comes at once.
  EXPECT_FALSE(tree->TryHarvest(nullptr, false, 1));
  EXPECT_TRUE(tree->TryHarvest(nullptr, false, 1));
}

TEST_F(HarvestTest, EveryHarvestableStartsFullAfterARestartWhateverTheClock) {
  auto* tree = MakeHarvestable<game::HarvestableRegenController>(
      eng::Vec3(0.0f), {.stacks = 2, .produce = 0}, [](auto* h) { h->RegenTime = 600.0f; });
  Step();
  tree->TryHarvest(nullptr, false, 2);
  ASSERT_FALSE(tree->CanHarvest());
  ASSERT_TRUE(Db().ForceWriteSave());
  for (double hours : {0.0, -5.0, 48.0}) {
    SCOPED_TRACE(hours);
    eng::WallClock::shift = eng::TimeSpan::FromSeconds(hours * 3600.0);
    Restart();
    Rebuild();
    tree = MakeHarvestable<game::HarvestableRegenController>(
        eng::Vec3(0.0f), {.stacks = 2, .produce = 0}, [](auto* h) { h->RegenTime = 600.0f; });
    Step();
    EXPECT_EQ(tree->GetCurrentStacks(), 2);
    EXPECT_TRUE(tree->CanHarvest());
  }
  eng::WallClock::shift = {};
}

TEST_F(HarvestTest, APileShowsFewerPiecesAsItsStacksGo) {
  std::vector<eng::Ref<eng::GameObject>> pieces;
  auto* pile = MakeHarvestable<game::HarvestablePileController>(eng::Vec3(0.0f), {.stacks = 10, .produce = 0}, [&](auto* p) {
    for (int i = 0; i < 5; ++i) pieces.push_back(eng::NewGameObject("Piece", p->ReadyRender->transform()));
    p->PileRenders = pieces;
  });
  pieces[4]->SetActive(false);  // authored hidden: the heap rule never switches the last piece
  Step();
  auto shown = [&] {
    std::vector<bool> out;
    for (auto& p : pieces) out.push_back(p->activeSelf());
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false}));
  pile->TryHarvest(nullptr, false, 6);
  ASSERT_EQ(pile->GetCurrentStacks(), 4);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false})) << "2/5 is not below 4/10";
  pile->TryHarvest(nullptr, false, 4);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false, false}));
  pile->Regenerate();
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(HarvestTest, TheGrowingCircleIncludesHarvestablesOnce) {
  auto* circle = eng::NewGameObject("Circle")->AddComponent<FakeCircle>();
  auto* near = MakeHarvestable(eng::Vec3(2.0f, 0.0f, 0.0f));
  auto* far = MakeHarvestable(eng::Vec3(8.0f, 0.0f, 0.0f));
  // Ready from the start but emptied before the circle reached it.
  auto* awake = MakeHarvestable(eng::Vec3(0.0f, 0.0f, 9.0f), {.stacks = 1, .produce = 0, .readyAwake = true});
  Step();
  auto& inCircle = HarvestableController::InCircleHarvestableControllers()["wood"];
  EXPECT_TRUE(near->CanHarvest());
  EXPECT_TRUE(near->IsInsideCircle());
  EXPECT_FALSE(far->CanHarvest());
  EXPECT_TRUE(far->OutOfCircleRender->activeSelf());
  EXPECT_TRUE(far->Collider->enabled()) << "outside the circle it still blocks";
  EXPECT_FALSE(far->TryHarvest(nullptr, false, 1));
  ASSERT_EQ(inCircle.size(), 1u);
  awake->TryHarvest(nullptr, false, 1);

  circle->Grow(12.0f);
  EXPECT_TRUE(far->CanHarvest());
  EXPECT_TRUE(far->ReadyRender->activeSelf());
  EXPECT_FALSE(far->OutOfCircleRender->activeSelf());
  EXPECT_FALSE(awake->CanHarvest());
  EXPECT_FALSE(awake->ReadyRender->activeSelf()) << "an emptied one shows its depleted look, not a ready one";
  EXPECT_TRUE(awake->DepletedRender->activeSelf());
  EXPECT_EQ(inCircle.size(), 2u);
  circle->Grow(20.0f);
  EXPECT_EQ(inCircle.size(), 2u) << "each one enters once";
  EXPECT_EQ(circle->changed.Count(), 0u) << "included harvestables stop listening";
}

TEST_F(HarvestTest, TheClosestSearchSkipsReservedAndEmptyOnes) {
  EXPECT_EQ(HarvestableController::GetClosestHarvestable(eng::Vec3(0.0f), "", true), nullptr);
  auto* a = MakeHarvestable(eng::Vec3(2.0f, 0.0f, 0.0f));
  auto* b = MakeHarvestable(eng::Vec3(5.0f, 0.0f, 0.0f));
  auto* c = MakeHarvestable(eng::Vec3(-6.0f, 0.0f, 0.0f), {.id = "stone"});
  Step();
  EXPECT_EQ(HarvestableController::GetClosestHarvestable(eng::Vec3(0.0f), "wood", true), a);
  a->IsWorkerTarget = true;
  EXPECT_EQ(HarvestableController::GetClosestHarvestable(eng::Vec3(0.0f), "wood", true), b);
  b->TryHarvest(nullptr, false, 3);
  EXPECT_EQ(HarvestableController::GetClosestHarvestable(eng::Vec3(0.0f), "wood", true), nullptr);
  EXPECT_EQ(HarvestableController::GetClosestHarvestable(eng::Vec3(0.0f), "stone", false), c);
  EXPECT_EQ(HarvestableController::GetClosestHarvestable(eng::Vec3(0.0f), "gem", true), nullptr);
}

TEST_F(HarvestTest, AnItemWithoutAUsableProduceTemplateStillGivesItsStacks) {
  eng::LogCapture log;
  auto* unknown = MakeHarvestable(eng::Vec3(0.0f), {.id = "no_such_item", .stacks = 2});
  // Gem's template is configured but carries no produce component.
  auto* gem = MakeHarvestable(eng::Vec3(3.0f, 0.0f, 0.0f), {.id = "gem", .stacks = 2});
  auto broken = std::make_shared<game::PrefabConfig>();
  broken->prefabs.push_back(game::PrefabMap{game::DataLoader::Instance().GetItemData("gem")->producePrefab,
                                            {std::make_shared<const eng::Prefab>(eng::Prefab{"bare", [](eng::Transform* p) {
                                              return eng::NewGameObject("Bare", p);
                                            }})}});
  broken->Initialize();
  Step();
  EXPECT_TRUE(unknown->TryHarvest(nullptr, false, 1));
  EXPECT_EQ(unknown->GetCurrentStacks(), 1);
  EXPECT_TRUE(gem->TryHarvest(nullptr, false, 1));
  EXPECT_EQ(gem->GetCurrentStacks(), 1);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 1) << "the broken template is named";
}

}  // namespace

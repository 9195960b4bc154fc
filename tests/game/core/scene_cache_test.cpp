// The open-panel registry and the banner flag, the level indices and the tech-cost query.
#include <gtest/gtest.h>

#include <limits>

#include "common/save_fixture.h"
#include "engine/core/world.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"

namespace {

using game::SceneCache;
using testing_support::SaveTest;

// Panel whose answers are plain flags. Displaying or closing it does not touch the cache, so the
// tests decide when it is listed, and they can change its banner wish while it is listed. They
// add, remove or destroy panels and then check the cache's list and its HideBanner flag.
struct FakePanel : eng::Component, game::IGamePanelController {
  bool hide = false;
  bool open = false;
  bool HideBanner() const override { return hide; }
  void SetHideBanner(bool h) override { hide = h; }
  void Display() override { open = true; }
  void Close() override { open = false; }
  bool IsOpen() const override { return open; }
};

// Built on a game object so that the engine can destroy the panel while the cache still lists it.
FakePanel* MakePanel(bool hidesBanner) {
  auto* p = eng::NewGameObject("Panel")->AddComponent<FakePanel>();
  p->hide = hidesBanner;
  return p;
}

using SceneCacheTest = SaveTest;

TEST_F(SceneCacheTest, APanelIsListedOnceAndTheBannerFlagFollowsTheOpenPanels) {
  auto& cache = SceneCache::Instance();
  FakePanel* hider = MakePanel(true);
  FakePanel* plain = MakePanel(false);
  EXPECT_FALSE(cache.IsAnyPanelOpen());

  cache.AddActivePanel(hider);
  cache.AddActivePanel(hider);
  cache.AddActivePanel(plain);
  // The list keeps the order of adding, and the second add of the same panel leaves one entry.
  EXPECT_EQ(cache.ActivePanels(), (std::vector<game::IGamePanelController*>{hider, plain}));
  EXPECT_TRUE(cache.HideBanner);

  cache.RemoveActivePanel(hider);
  EXPECT_FALSE(cache.HideBanner) << "no remaining panel asks to hide the banner";
  EXPECT_TRUE(cache.IsAnyPanelOpen());
  cache.RemoveActivePanel(plain);
  // Removing a panel that is no longer listed does nothing.
  cache.RemoveActivePanel(plain);
  EXPECT_FALSE(cache.IsAnyPanelOpen());

  // A listed panel that asks to hide the banner only when added again still hides it.
  cache.AddActivePanel(plain);
  // Set directly on the panel, so the cache learns of it only through the next add, which updates
  // the flag without making a second entry.
  plain->hide = true;
  cache.AddActivePanel(plain);
  EXPECT_EQ(cache.ActivePanels().size(), 1u);
  EXPECT_TRUE(cache.HideBanner);
}

TEST_F(SceneCacheTest, APanelDestroyedWithoutClosingNoLongerHoldsTheGameStill) {
  auto& cache = SceneCache::Instance();
  FakePanel* panel = MakePanel(true);
  cache.AddActivePanel(panel);
  // Destroyed without being removed from the cache first.
  eng::Destroy(panel->gameObject());
  Step();
  EXPECT_FALSE(cache.IsAnyPanelOpen());
  cache.AddActivePanel(MakePanel(false));
  // A leftover entry for the destroyed panel, which asked to hide the banner, would show here as
  // true and in the count below as 2.
  EXPECT_FALSE(cache.HideBanner);
  EXPECT_EQ(cache.ActivePanels().size(), 1u);
}

TEST_F(SceneCacheTest, TechQueryWithAndWithoutAKnownLowestCost) {
  auto& cache = SceneCache::Instance();
  EXPECT_TRUE(cache.IsThereAnyTechToUpgrade(0)) << "before the tech tree has worked out the cheapest entry";
  // With 100 in the wallet, a reward of 49 gives 149 and falls short, while 50 gives exactly 150,
  // which is enough.
  cache.LowestTechCost = 150;
  game::PlayerData::EarnSC(100);
  EXPECT_FALSE(cache.IsThereAnyTechToUpgrade(0));
  EXPECT_FALSE(cache.IsThereAnyTechToUpgrade(49));
  EXPECT_TRUE(cache.IsThereAnyTechToUpgrade(50)) << "the reward about to be paid counts";
  // The largest value stands for a tree with nothing to buy. The negative reward passed next
  // lowers the sum to 95.
  cache.LowestTechCost = std::numeric_limits<int64_t>::max();
  EXPECT_FALSE(cache.IsThereAnyTechToUpgrade(-5)) << "nothing to buy stays out of reach";
}

TEST_F(SceneCacheTest, TheFurthestLevelIsPersistedAndThePlayedOneIsNot) {
  // Instance() is called anew each time, so no reference is carried across the restart.
  SceneCache::Instance().SetCurrentLevelIndex(4);
  SceneCache::Instance().SetPlayLevelIndex(SceneCache::Instance().GetCurrentLevelIndex());
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, 4);
  // Writes the store out before the restart; the played level returns to 0 because it is not part
  // of it.
  ASSERT_TRUE(Db().ForceWriteSave());
  Restart();
  EXPECT_EQ(SceneCache::Instance().GetCurrentLevelIndex(), 4);
  EXPECT_EQ(SceneCache::Instance().PlayLevelIndex, 0);
}

TEST_F(SceneCacheTest, StoringALowerLevelKeepsTheFurthest) {
  auto& cache = SceneCache::Instance();
  cache.SetCurrentLevelIndex(20);
  // Ignored, because 1 is below the stored 20; the 21 that follows is accepted.
  cache.SetCurrentLevelIndex(1);
  EXPECT_EQ(cache.GetCurrentLevelIndex(), 20);
  cache.SetCurrentLevelIndex(21);
  EXPECT_EQ(cache.GetCurrentLevelIndex(), 21);
}

TEST_F(SceneCacheTest, LevelIndicesOutsideTheirRangeAreHeldToIt) {
  struct Case {
    int32_t stored;
    int32_t read;
  };
  for (const Case& c : {Case{-3, 0}, Case{std::numeric_limits<int32_t>::max(), SceneCache::MAX_LEVEL_INDEX}, Case{7, 7}}) {
    SCOPED_TRACE(c.stored);
    Db().SetData(SceneCache::CURRENT_LEVEL_INDEX_KEY, c.stored, true);
    ASSERT_TRUE(Db().ForceWriteSave());
    Restart();
    auto& cache = SceneCache::Instance();
    EXPECT_EQ(cache.GetCurrentLevelIndex(), c.read);
    cache.SetPlayLevelIndex(cache.GetCurrentLevelIndex());
    EXPECT_EQ(cache.PlayLevelIndex, c.read);
  }
  auto& cache = SceneCache::Instance();
  cache.SetCurrentLevelIndex(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(cache.GetCurrentLevelIndex(), SceneCache::MAX_LEVEL_INDEX);
  cache.SetPlayLevelIndex(-3);
  EXPECT_EQ(cache.PlayLevelIndex, 0);
}

}  // namespace

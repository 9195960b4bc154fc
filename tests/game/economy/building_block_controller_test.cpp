// A building site covered by harvestables: hidden, with its order box, while any of them stands;
// revealed with the camera when the last one is used up; found clear again after a restart without
// being presented twice. And the placeholders a building hides once its order opens.
#include <gtest/gtest.h>

#include "common/block_site.h"
#include "game/economy/building_block_check.h"
#include "game/economy/building_resource_disabler.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/player_level.h"

namespace {

using testing_support::BlockSite;

class BuildingBlockTest : public testing_support::BlockSiteTest {
 protected:
  void AddSceneObjects() {
    HarvestTest::AddSceneObjects();
    highlights = eng::NewGameObject("CameraHighlights")->AddComponent<game::CameraHighlightController>();
  }
  void SetUp() override {
    HarvestTest::SetUp();
    AddSceneObjects();
    harvester = MakeHarvester(eng::Vec3(0.0f, 0.0f, -30.0f));
  }
  void NewScene() {
    Restart();
    Rebuild();
    AddSceneObjects();
    harvester = MakeHarvester(eng::Vec3(0.0f, 0.0f, -30.0f));
  }
  void UseUp(game::HarvestableController* h) { ASSERT_TRUE(h->TryHarvest(harvester, false, 1)); }

  game::CameraHighlightController* highlights = nullptr;
  game::HarvesterController* harvester = nullptr;
};

TEST_F(BuildingBlockTest, TheSiteOpensWhenTheLastCoverGoesAndStaysOpenAfterARestart) {
  // Below the tower's level: clearing alone reveals the site.
  game::PlayerLevelXPController::Instance().Override(2, 0);
  BlockSite s = MakeBlockSite(70, 3);
  Step(2);
  EXPECT_TRUE(s.site->IsHidden());
  EXPECT_FALSE(s.site->OrderBox->gameObject()->activeSelf());
  EXPECT_FALSE(s.site->LevelRenders[0]->activeSelf()) << "the player's level alone does not reveal a covered site";
  EXPECT_EQ(s.site->GetHarvestablesCount(), 3);

  UseUp(s.cover[0]);
  UseUp(s.cover[1]);
  Step();
  EXPECT_TRUE(s.site->IsHidden()) << "one still stands";
  EXPECT_FALSE(highlights->IsAnimating());
  EXPECT_EQ(s.site->GetHarvestablesCount(), 1);

  UseUp(s.cover[2]);
  EXPECT_TRUE(highlights->IsAnimating()) << "the camera presents the cleared site";
  EXPECT_EQ(highlights->QueuedCount(), 1u) << "once";
  EXPECT_TRUE(s.site->OrderBox->gameObject()->activeSelf());
  EXPECT_FALSE(s.site->LevelRenders[0]->activeSelf()) << "the tower itself waits for its level";
  StepSeconds(6.0);
  ASSERT_TRUE(Db().ForceWriteSave());

  NewScene();
  game::PlayerLevelXPController::Instance().Override(2, 0);
  s = MakeBlockSite(70, 3);
  Step(3);
  EXPECT_EQ(s.site->GetHarvestablesCount(), 0) << "the cleared trees do not come back";
  EXPECT_TRUE(s.site->OrderBox->gameObject()->activeSelf());
  EXPECT_FALSE(highlights->IsAnimating()) << "revealed in the earlier session: not presented again";
}

TEST_F(BuildingBlockTest, AClearedSiteAcceptsItsOrderOnlyFromTheOrdersOwnLevel) {
  game::PlayerLevelXPController::Instance().Override(2, 0);
  BlockSite s = MakeBlockSite(80, 1);
  Step();
  UseUp(s.cover[0]);
  StepSeconds(6.0);
  EXPECT_TRUE(s.site->OrderBox->gameObject()->activeSelf()) << "clearing reveals the box, whatever the level";
  EXPECT_FALSE(s.site->AddToOrder("wood", 5)) << "the watchtower's order opens at level 3";
  game::PlayerLevelXPController::Instance().AddXP(80);  // to level 3
  ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), 3);
  EXPECT_TRUE(s.site->LevelRenders[0]->activeSelf());
  EXPECT_FALSE(s.site->IsHidden());
  EXPECT_TRUE(s.site->AddToOrder("wood", 5));
}

TEST_F(BuildingBlockTest, PlaceholdersShowWhileTheOrderIsLockedAndGoWhenItOpens) {
  game::PlayerLevelXPController::Instance().Override(0, 0);
  game::HarvestableController* placeholder = MakeHarvestable(eng::Vec3(5.0f, 0.0f, 0.0f));
  game::BuildingController* camp = nullptr;
  {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("LumberCamp");
    go->AddComponent<game::UniqueID>()->SetSpecificID(90);
    camp = go->AddComponent<game::BuildingController>();
    camp->Id = "lumber_camp";  // its first order opens at level 1
    go->AddComponent<game::BuildingResourceDisabler>()->HarvestableControllers = {placeholder};
  }
  Step();
  EXPECT_TRUE(placeholder->gameObject()->activeSelf());
  game::PlayerLevelXPController::Instance().AddXP(30);  // to level 1
  ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), 1);
  EXPECT_FALSE(placeholder->gameObject()->activeSelf());
  EXPECT_EQ(game::PlayerLevelXPController::Instance().onLevelUp.Count(), 1u) << "only the building still listens";
}

TEST_F(BuildingBlockTest, TheDataCheckNamesCoverThatWouldHoldTheSiteForever) {
  eng::GameObject* root = nullptr;
  {
    eng::ConstructionScope scope;  // read as the scene builder leaves it
    root = eng::NewGameObject("Island");
    BlockSite s = MakeBlockSite(100, 3);
    s.site->transform()->SetParent(root->transform());
    s.cover[1]->DestroyIfDepleted = false;        // grows back
    s.cover[2]->UniqueID->SetSpecificID(101);     // shares the first one's id
    game::DataCheckReport report;
    game::CheckBuildingBlockScene(report, "Scene", *root);
    EXPECT_EQ(report.problems.size(), 2u);
    root->SetActive(false);
  }
}

}  // namespace

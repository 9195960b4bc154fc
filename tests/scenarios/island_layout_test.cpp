// The island's first land on a fresh save: a small clearing round the town hall where the avatar
// arrives, with a grove, a few stones and one chest to start with; the rest of the island waits
// outside for the land to grow with the player's level.
#include <gtest/gtest.h>

#include <string>

#include "common/save_fixture.h"
#include "content/scenes/island_circle.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/data/data_loader.h"
#include "game/data/records.h"
#include "game/economy/building_controller.h"
#include "game/economy/order_box.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/chest_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/player_controller.h"

namespace {

class IslandLayout : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
    eng::Runtime::Get().LoadSceneNow(eng::SceneManager::Find("Game_Base")->buildIndex);
    Step(2);
  }
  static float Reach(const eng::Component* c) {
    const eng::Vec3 p = c->transform()->position();
    return std::hypot(p.x, p.z);
  }
};

TEST_F(IslandLayout, TheFirstLandHoldsTheArrivalTheHallAGroveStonesAndOneChest) {
  game::CircleLandController* circle = game::CircleLandController::Instance();
  ASSERT_NE(circle, nullptr);
  EXPECT_FLOAT_EQ(circle->GetDiameter(), content::island::kFirstLandDiameter);
  const float radius = content::island::kFirstLandDiameter * 0.5f;

  game::PlayerController* avatar = game::PlayerController::Instance();
  ASSERT_NE(avatar, nullptr);
  EXPECT_LT(Reach(avatar), 20.0f) << "the avatar arrives near the middle";

  game::BuildingController* hall = nullptr;
  for (game::BuildingController* b : eng::FindObjectsOfType<game::BuildingController>())
    if (b->Id == "town_hall") hall = b;
  ASSERT_NE(hall, nullptr);
  EXPECT_LT(Reach(hall) + 3.0f, radius);
  EXPECT_LT(Reach(hall->OrderBox.Get()) + 1.5f, radius);

  int inside = 0;
  for (game::ChestController* chest : eng::FindObjectsOfType<game::ChestController>())
    inside += circle->IsInsideHealed(chest->transform()->position(), 0.0f) ? 1 : 0;
  EXPECT_EQ(inside, 1) << "one chest to find at first";

  // Enough within reach for the first orders, and most of the island still to come.
  for (const auto& [item, least] : {std::pair<std::string, int>{"wood", 5}, {"stone", 3}}) {
    int in = 0, out = 0;
    for (const auto& h : game::HarvestableController::HarvestableControllers()[item])
      (circle->IsInsideHealed(h->transform()->position(), -2.0f) ? in : out) += 1;
    EXPECT_GE(in, least) << item;
    EXPECT_GT(out, in) << item << ": the forest and the quarry lie beyond";
  }
  for (game::EnemyGroupController* group : eng::FindObjectsOfType<game::EnemyGroupController>())
    EXPECT_GT(Reach(group), radius + 2.0f) << group->gameObject()->name << " waits outside the first land";
}

TEST_F(IslandLayout, EachBuildingWaitsUnseenUntilItsLevelWhenTheLandHoldsItAndItsOrderBox) {
  const auto& data = game::DataLoader::Instance();
  std::vector<game::BuildingController*> buildings = eng::FindObjectsOfType<game::BuildingController>();
  ASSERT_EQ(buildings.size(), 6u);
  for (game::BuildingController* b : buildings) {
    SCOPED_TRACE(b->Id);
    ASSERT_NE(b->CurrentBuildingUpgradeData, nullptr);
    const int unlock = b->GetBuildingUnlockLevel();
    // The land's width at that level: the first land and every level's growth up to it.
    float diameter = content::island::kFirstLandDiameter;
    for (int level = 1; level <= unlock; ++level) diameter += data.GetLevelXPData(level)->expandCircleBy;
    EXPECT_LT(Reach(b) + 2.5f, diameter * 0.5f) << "the site is inside the land at level " << unlock;
    EXPECT_LT(Reach(b->OrderBox.Get()) + 1.3f, diameter * 0.5f);
    int shown = 0;
    for (const auto& look : b->LevelRenders) shown += look && look->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, unlock > 0 ? 0 : 1) << "a fresh island shows only what is unlocked";
    EXPECT_EQ(b->OrderBox->gameObject()->activeSelf(), unlock == 0);
    EXPECT_GE(b->LevelRenders.size(), 2u);
  }
}

}  // namespace

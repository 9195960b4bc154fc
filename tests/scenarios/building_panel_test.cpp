// The town hall's panel on the island itself: a finished upgrade waits beside the landing; the
// avatar steps into the hall's order box, the panel opens over it and a tap on its complete
// button completes the upgrade, pays it and saves the new level.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "common/save_fixture.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/island_town.h"
#include "content/scenes/scene_kit.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/clock.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/baseui/building_info_context_ui.h"
#include "game/baseui/inventory_hud.h"
#include "game/core/database.h"
#include "game/core/loading_screen.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_box.h"
#include "game/economy/order_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/camera_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"
#include "game/worldui/context_ui_controller.h"

namespace {

class IslandBuildingPanel : public testing_support::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    testing_support::UseLocalServices();
    eng::Input::Reset();
    game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, true);
  }
  void TearDown() override {
    eng::Input::Reset();
    SaveTest::TearDown();
  }
  static bool StepUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  static game::BuildingController* Hall() {
    for (game::BuildingController* b : eng::FindObjectsOfType<game::BuildingController>())
      if (b->Id == "town_hall") return b;
    return nullptr;
  }
};

TEST_F(IslandBuildingPanel, ATapOnTheCompleteButtonFinishesTheTownHallsUpgrade) {
  const std::string uid = std::to_string(content::island::kTownHallId);
  game::PlayerLevelXPController::Instance().Override(5, 0);
  Db().SetData(game::BuildingController::kLevelPrefix + uid, int32_t{2}, true);
  Db().SetData(game::OrderController::kOrderPrefix + uid,
               std::make_shared<game::OrderList>(game::OrderList{{"wood", 90, 90}, {"stone", 60, 60}, {"wheat", 20, 20}}), true);
  Db().SetData(game::BuildingController::kOngoingPrefix + uid, true, true);
  Db().SetData(game::BuildingController::kEndTimePrefix + uid, eng::DateTime::Now().AddSeconds(-5.0), true);

  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(StepUntil([] { return game::PlayerController::Instance() && Hall(); }));
  Step(2);  // everything started
  game::BuildingController* hall = Hall();
  ASSERT_TRUE(hall->isUpgradeOngoing());
  // Into the hall's order box.
  const eng::Vec2 box = content::island::kTownHallSite.orderBox;
  game::PlayerController* player = game::PlayerController::Instance();
  eng::Rigidbody* body = player->NPCController->GetRigidbody();
  body->transform()->SetPosition(eng::Vec3(box.x, 0.0f, box.y));
  body->SetPosition(eng::Vec3(box.x, 0.0f, box.y));

  auto* panel = game::ContextUIController::Instance()->GetContext<game::BuildingInfoContextUI>(hall->OrderBox->gameObject());
  ASSERT_NE(panel, nullptr) << "the hall's order box carries its panel";
  ASSERT_TRUE(StepUntil([&] {
    game::LoadingScreen* fade = game::LoadingScreen::Instance();
    const bool covered = fade && fade->Container && fade->Container->activeInHierarchy();
    return !covered && panel->ConstructionCompleteButton->gameObject()->activeInHierarchy();
  })) << "the panel opens with its complete button";
  const int gems = game::InventoryController::Instance().GetAmount("gem");
  const eng::Vec2 p = eng::RectOf(panel->ConstructionCompleteButton.Get())->screenRect().center();
  eng::Input::QueueTouch(0, eng::TouchPhase::Began, p);
  Step();
  eng::Input::QueueTouch(0, eng::TouchPhase::Ended, p);
  Step();
  EXPECT_EQ(hall->level, 3);
  EXPECT_FALSE(hall->isUpgradeOngoing());
  EXPECT_EQ(game::InventoryController::Instance().GetAmount("gem"), gems + 3);
  EXPECT_EQ(Db().GetData(game::BuildingController::kLevelPrefix + uid, int32_t{0}), 3);
}

// A hall standing at the screen's left edge keeps its card clear of the inventory counters.
TEST_F(IslandBuildingPanel, ACardAtTheLeftEdgeStaysClearOfTheInventoryColumn) {
  game::PlayerLevelXPController::Instance().Override(5, 0);
  eng::Runtime::Get().LoadSceneNow(content::kBaseIndex);
  ASSERT_TRUE(StepUntil([] { return game::PlayerController::Instance() && Hall(); }));
  Step(2);
  for (const char* item : {"wood", "stone", "wheat"}) game::InventoryController::Instance().AddItem(item, 40);
  game::BuildingController* hall = Hall();
  const eng::Vec3 at = hall->OrderBox->transform()->position();
  const eng::Vec2 box(at.x, at.z);
  eng::Rigidbody* body = game::PlayerController::Instance()->NPCController->GetRigidbody();
  body->transform()->SetPosition(eng::Vec3(box.x, 0.0f, box.y));
  body->SetPosition(eng::Vec3(box.x, 0.0f, box.y));
  auto* panel = game::ContextUIController::Instance()->GetContext<game::BuildingInfoContextUI>(hall->OrderBox->gameObject());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(StepUntil([&] { return panel->Container->activeInHierarchy(); })) << "the panel opens";
  eng::Rect column;
  ASSERT_TRUE(game::InventoryHUD::Instance()->ShownScreenRect(column)) << "the counters show what the avatar carries";

  // The card's point slid along the view: left until the card would start at the screen's edge,
  // then up or down until it stands beside the counters.
  const eng::Camera* camera = game::CameraController::Instance()->Camera.Get();
  const eng::Vec3 pivot = panel->cachedPivotTransform->position();
  const auto screenX = [&] { return camera->WorldToScreenPoint(pivot + panel->offset).x; };
  const auto screenY = [&] { return camera->WorldToScreenPoint(pivot + panel->offset).y; };
  for (int i = 0; i < 200 && screenX() > 0.0f; ++i) panel->offset -= camera->transform()->right() * 0.5f;
  Step();
  const eng::Rect before = eng::RectOf(panel->OverlapRectTransformCheck.Get())->screenRect();
  const float wantY = screenY() + column.center().y - before.center().y;
  const eng::Vec3 up = camera->transform()->up() * (wantY > screenY() ? 0.1f : -0.1f);
  for (int i = 0; i < 600 && std::fabs(screenY() - wantY) > 20.0f; ++i) panel->offset += up;
  StepSeconds(0.5);
  const eng::Rect card = eng::RectOf(panel->OverlapRectTransformCheck.Get())->screenRect();
  EXPECT_GE(card.xMin(), column.xMax()) << "the card starts right of the counters";
  EXPECT_TRUE(card.yMin() < column.yMax() && column.yMin() < card.yMax()) << "the card stands beside them";
  EXPECT_LE(card.xMax(), static_cast<float>(eng::Screen::width)) << "and stays on screen";
}

}  // namespace

// The town hall's panel open beside the avatar, for pictures of it at phone size:
//   "BuildingOrderShowcase"         the order of level 1 half delivered, wood enough to fill it
//   "BuildingConstructionShowcase"  the upgrade to level 3 under way, 90 s left (a free skip offered)
//   "BuildingCompleteShowcase"      that upgrade's time up: the complete button
//   "BuildingWorkersShowcase"       the lumber camp at level 2 with its order and worker slots
// (`make shot SHOT_SCENES="BuildingOrderShowcase BuildingConstructionShowcase BuildingCompleteShowcase"`).
#include <cstdint>
#include <memory>
#include <string>

#include "content/scenes/island_inclusions.h"
#include "content/scenes/island_layout.h"
#include "content/scenes/island_scene.h"
#include "content/scenes/island_town.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/platform/clock.h"
#include "game/core/database.h"
#include "game/economy/building_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/economy/order_controller.h"
#include "game/economy/order_records.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/player_level.h"
#include "game/world/player_spawner_controller.h"

namespace content {
namespace {

enum class Stage { Order, Construction, Complete, Workers };

constexpr uint32_t kLumberCampId = 0x49300002u;

void Prepare(Stage stage) {
  // Pictures of the panels: the welcome is read and the land's finds were presented long ago.
  game::DialogPanelController::SetCompleted(kIslandWelcomeDialog, true, false);
  island::MarkIslandInclusionsSeen();
  game::Database& db = game::Database::Instance();
  const std::string uid = std::to_string(island::kTownHallId);
  game::InventoryController& inventory = game::InventoryController::Instance();
  if (stage == Stage::Workers) {
    game::PlayerLevelXPController::Instance().Override(4, 0);
    db.SetData(std::string("saved_diameter_BuildingWorkersShowcase"), 60.0f, false);  // the land reaches the camp
    db.SetData(game::BuildingController::kLevelPrefix + std::to_string(kLumberCampId), int32_t{2}, true);
    inventory.AddItem("wood", 25);
    return;
  }
  if (stage == Stage::Order) {
    game::PlayerLevelXPController::Instance().Override(2, 20);
    db.SetData(game::BuildingController::kLevelPrefix + uid, int32_t{1}, true);
    auto order = std::make_shared<game::OrderList>(game::OrderList{{"wood", 40, 22}, {"stone", 15, 4}});
    db.SetData(game::OrderController::kOrderPrefix + uid, order, true);
    inventory.AddItem("wood", 30);
    inventory.AddItem("stone", 6);
    return;
  }
  game::PlayerLevelXPController::Instance().Override(5, 40);
  db.SetData(game::BuildingController::kLevelPrefix + uid, int32_t{2}, true);
  auto order = std::make_shared<game::OrderList>(game::OrderList{{"wood", 90, 90}, {"stone", 60, 60}, {"wheat", 20, 20}});
  db.SetData(game::OrderController::kOrderPrefix + uid, order, true);
  db.SetData(game::BuildingController::kOngoingPrefix + uid, true, true);
  const double left = stage == Stage::Construction ? 90.4 : -1.0;
  db.SetData(game::BuildingController::kEndTimePrefix + uid, eng::DateTime::Now().AddSeconds(left), true);
}

void BuildStage(Stage stage) {
  Prepare(stage);
  IslandScene scene = BuildIsland();
  // The avatar lands in the hall's order box, facing the camera.
  scene.spawner->PlayerSpawnPoints.clear();
  eng::GameObject* point = eng::NewGameObject("ShowcaseSpawn", scene.spawner->transform());
  const eng::Vec2 box = (stage == Stage::Workers ? island::kLumberCampSite : island::kTownHallSite).orderBox;
  point->transform()->SetPosition(eng::Vec3(box.x, 0.0f, box.y));
  point->transform()->SetLocalEulerAngles(eng::Vec3(0.0f, 200.0f, 0.0f));
  scene.spawner->PlayerSpawnPoints.emplace_back(point);
}

const bool registered =
    (eng::SceneManager::Register("BuildingOrderShowcase", kBuildingPanelShowcaseIndex,
                                 [](eng::Scene&) { BuildStage(Stage::Order); }),
     eng::SceneManager::Register("BuildingConstructionShowcase", kBuildingPanelShowcaseIndex + 1,
                                 [](eng::Scene&) { BuildStage(Stage::Construction); }),
     eng::SceneManager::Register("BuildingCompleteShowcase", kBuildingPanelShowcaseIndex + 2,
                                 [](eng::Scene&) { BuildStage(Stage::Complete); }),
     eng::SceneManager::Register("BuildingWorkersShowcase", kBuildingPanelShowcaseIndex + 3,
                                 [](eng::Scene&) { BuildStage(Stage::Workers); }),
     true);

}  // namespace
}  // namespace content

// "IslandHudShowcase": the island with a returning player's HUD, for pictures of it
// (`make shot SHOT_SCENES=IslandHudShowcase SHOT_FRAMES=150`): coins, a few resources in the
// inventory column, and a level-up a second in, so the banner is up and the bar runs full.
#include <string>

#include "content/scenes/island_scene.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "game/core/database.h"
#include "game/core/player_data.h"
#include "game/economy/inventory_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/player_level.h"

namespace content {
namespace {

class LevelUpSoon : public eng::Component {
 public:
  void Update() override {
    if (++frame_ != 60) return;
    game::PlayerLevelXPController& levels = game::PlayerLevelXPController::Instance();
    const game::LevelXPData* row = levels.LevelXPData();
    if (row) levels.AddXP(row->xpThreshold - levels.currentXP() + 12);
  }

 private:
  int frame_ = 0;
};

void Build(eng::Scene&) {
  game::DialogPanelController::SetCompleted(kIslandWelcomeDialog, true, false);
  game::PlayerData::EarnSC(1250);
  game::InventoryController& inventory = game::InventoryController::Instance();
  inventory.AddItem("wood", 24);
  inventory.AddItem("stone", 7);
  inventory.AddItem("wheat", 3);
  game::PlayerLevelXPController::Instance().AddXP(18);
  BuildIsland();
  eng::NewGameObject("LevelUpSoon")->AddComponent<LevelUpSoon>();
}

const bool registered = (eng::SceneManager::Register("IslandHudShowcase", kIslandHudShowcaseIndex, Build), true);

}  // namespace
}  // namespace content

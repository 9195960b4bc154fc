// "IslandPanelsShowcase": the island with the panels over things around the explorer, for pictures
// of them (`make shot SHOT_SCENES=IslandPanelsShowcase SHOT_FRAMES=100`): a stack box counting its
// units that grows by five a second in, a wheat field half gathered, a crab just struck, the
// explorer hurt, and the watchtower's site still covered by its pines and boulders.
#include <string>

#include "content/scenes/island_scene.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/core/database.h"
#include "game/data/template_library.h"
#include "game/economy/stack_box.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/circle_land_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/player_level.h"
#include "game/world/player_spawner_controller.h"
#include "game/world/player_controller.h"

namespace content {
namespace {

using eng::Vec3;

constexpr const char* kSceneName = "IslandPanelsShowcase";

eng::GameObject* Place(const char* id, const Vec3& at) {
  auto prefab = game::TemplateLibrary::Find(id);
  return prefab ? eng::Instantiate(*prefab, at, eng::QuatIdentity()) : nullptr;
}

class PanelsAroundTheExplorer : public eng::Component {
 public:
  void Update() override {
    ++frame_;
    if (frame_ == 20) Stage();
    if (frame_ == 30)
      if (game::StackBox* b = box_.Get()) b->AddStack(7, "wood");
    if (frame_ == 70)
      if (game::StackBox* b = box_.Get()) b->MaxSize += 5;
  }

 private:
  void Stage() {
    game::PlayerController* player = game::PlayerController::Instance();
    if (!player) return;
    const Vec3 at = player->transform()->position() + Vec3(0.0f, 0.0f, -4.0f);
    if (eng::GameObject* go = Place("stack_box", at + Vec3(-4.5f, 0.0f, 4.0f))) {
      box_ = go->GetComponent<game::StackBox>();
      box_->SetOfflineCollect(false);
      box_->SetContextUI(true);
    }
    if (eng::GameObject* go = Place("harvest_wheat_a", at + Vec3(4.0f, 0.0f, 4.5f)))
      if (auto* wheat = go->GetComponent<game::HarvestableController>()) {
        wheat->SetReady(true, false);
        wheat->TryHarvest(nullptr, false, 3);
      }
    if (eng::GameObject* go = Place("creature_crab", at + Vec3(3.5f, 0.0f, -1.5f)))
      if (auto* hp = go->GetComponent<game::HPController>()) hp->Hit(12, nullptr);
    if (game::HPController* hp = player->GetComponent<game::HPController>()) hp->Hit(35, nullptr);
  }

  eng::Ref<game::StackBox> box_;
  int frame_ = 0;
};

void Build(eng::Scene&) {
  game::DialogPanelController::SetCompleted(kIslandWelcomeDialog, true, false);
  // Level 2: the land has grown over the watchtower's site on the way to the ridge, still covered.
  game::PlayerLevelXPController::Instance().Override(2, 0);
  game::Database::Instance().SetData(std::string(game::CircleLandController::kSavedDiameterPrefix) + kSceneName, 56.0f,
                                     true);
  IslandScene island = BuildIsland();
  // The explorer arrives just south of the site.
  for (const auto& point : island.spawner->PlayerSpawnPoints)
    if (eng::GameObject* p = point.Get()) p->transform()->SetPosition(Vec3(7.0f, 0.0f, 19.0f));
  eng::NewGameObject("PanelsAroundTheExplorer")->AddComponent<PanelsAroundTheExplorer>();
}

const bool registered = (eng::SceneManager::Register(kSceneName, kIslandPanelsShowcaseIndex, Build), true);

}  // namespace
}  // namespace content

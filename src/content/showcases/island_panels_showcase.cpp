// "IslandPanelsShowcase": the island with the panels over things around the explorer, for pictures
// of them (`make shot SHOT_SCENES=IslandPanelsShowcase SHOT_FRAMES=150`): a stack box counting its
// units that grows by five a second in, a wheat field half gathered, a crab just struck, the
// explorer hurt, and a small site still covered by trees.
#include <vector>

#include "content/scenes/island_scene.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/economy/building_block_controller.h"
#include "game/economy/stack_box.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/player_controller.h"
#include "game/worldui/context_ui_attacher.h"

namespace content {
namespace {

using eng::Vec3;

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
    const Vec3 at = player->transform()->position();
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

// A site ahead of the explorer's landing, under three trees.
void BuildCoveredSite() {
  std::vector<eng::Ref<game::HarvestableController>> cover;
  const Vec3 centre(-1.0f, 0.0f, -36.0f);
  for (const Vec3& offset : {Vec3(-1.6f, 0.0f, 0.6f), Vec3(1.4f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, -1.4f)})
    if (eng::GameObject* go = Place("harvest_wood_a", centre + offset))
      if (auto* tree = go->GetComponent<game::HarvestableController>()) {
        tree->DestroyIfDepleted = true;
        cover.emplace_back(tree);
      }
  eng::GameObject* go = eng::NewGameObject("ShowcaseSite");
  go->transform()->SetPosition(centre);
  go->AddComponent<game::UniqueID>()->SetSpecificID(0x49FF0001u);
  auto* site = go->AddComponent<game::BuildingBlockController>();
  site->Id = "watchtower";
  site->Harvestables = cover;
  auto* panel = go->AddComponent<game::ContextUIAttacher>();
  panel->ContextUIId = "building_block";
  panel->Offset = Vec3(0.0f, 3.5f, 0.0f);
}

void Build(eng::Scene&) {
  game::DialogPanelController::SetCompleted(kIslandWelcomeDialog, true, false);
  BuildIsland();
  BuildCoveredSite();
  eng::NewGameObject("PanelsAroundTheExplorer")->AddComponent<PanelsAroundTheExplorer>();
}

const bool registered = (eng::SceneManager::Register("IslandPanelsShowcase", kIslandPanelsShowcaseIndex, Build), true);

}  // namespace
}  // namespace content

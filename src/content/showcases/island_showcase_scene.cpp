// "IslandWalkShowcase": the island with a thumb on the joystick, for pictures of the avatar on the
// move (`make shot SHOT_SCENES=IslandWalkShowcase`): a finger goes down once the arrival fade has
// cleared and drags up and to the right, and stays there.
// "IslandOverviewShowcase": the whole island from high above, for judging its layout;
// "IslandGrownShowcase": the same some hours in, the land wider and the buildings grown, one of
// them under construction and one finished and waiting to be completed;
// "IslandConstructionShowcase": that island at the player's zoom over the finished quarry.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "content/scenes/island_block_site.h"
#include "content/scenes/island_inclusions.h"
#include "content/scenes/island_scene.h"
#include "content/showcases/showcase_indices.h"
#include "engine/core/component.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/core/database.h"
#include "game/economy/buildings_slot_controller.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/world/player_level.h"
#include "game/world/camera_controller.h"
#include "game/world/player_controller.h"

namespace content {
namespace {

class ScriptedThumb : public eng::Component {
 public:
  void Update() override {
    const eng::Vec2 down(eng::Screen::width * 0.5f, eng::Screen::height * 0.3f);
    ++frame_;
    if (frame_ == 40) eng::Input::QueueTouch(0, eng::TouchPhase::Began, down);
    if (frame_ == 42) eng::Input::QueueTouch(0, eng::TouchPhase::Moved, down + eng::Vec2(0.45f, 1.0f) * 120.0f);
  }

 private:
  int frame_ = 0;
};

// Takes the camera from the avatar and holds it over the middle of the island, zoomed out (or
// over `focus` at `size`).
class Overview : public eng::Component {
 public:
  eng::Vec3 focus{0.0f, 0.0f, 4.0f};
  float size = 48.0f;
  void Start() override {
    if (game::PlayerController* player = game::PlayerController::Instance()) player->SetEnabled(false);
  }
  void LateUpdate() override {
    game::CameraController* rig = game::CameraController::Instance();
    if (!rig || !rig->Camera) return;
    rig->transform()->SetPosition(focus);
    rig->Camera->orthographicSize = size;
  }
};

void Build(eng::Scene&) {
  // The thumb walks at once: the mentor's welcome counts as read.
  game::DialogPanelController::SetCompleted(kIslandWelcomeDialog, true, false);
  BuildIsland();
  eng::NewGameObject("Thumb")->AddComponent<ScriptedThumb>();
}

void BuildOverview(eng::Scene&) {
  // A picture of the land, not of the first visit: the welcome counts as read.
  game::DialogPanelController::SetCompleted(kIslandWelcomeDialog, true, false);
  BuildIsland();
  eng::NewGameObject("Overview")->AddComponent<Overview>();
}

void PrepareGrownIsland() {
  // An island some hours in: player level 11 with its land, and every building a few levels up;
  // the welcome read and the land's finds presented long ago.
  game::DialogPanelController::SetCompleted(kIslandWelcomeDialog, true, false);
  island::MarkIslandInclusionsSeen();
  game::Database& db = game::Database::Instance();
  game::PlayerLevelXPController::Instance().Override(11, 0);
  // The circle keys its width by scene.
  for (const char* scene : {"IslandGrownShowcase", "IslandConstructionShowcase"})
    db.SetData(std::string("saved_diameter_") + scene, 98.0f, false);
  const std::pair<uint32_t, int> levels[] = {{0x49300001u, 4}, {0x49300002u, 5}, {0x49300003u, 4},
                                             {0x49300004u, 2}, {0x49300005u, 4}, {0x49300006u, 2}};
  for (const auto& [uid, level] : levels) db.SetData("b_level_" + std::to_string(uid), int32_t{level}, false);
  // The lumber camp is being built (scaffold and dust); the quarry is done and waits for the player.
  for (const auto& [uid, seconds] : {std::pair{0x49300002u, 3600.0}, std::pair{0x49300003u, -10.0}}) {
    db.SetData("b_upgrade_ongoing" + std::to_string(uid), true, false);
    db.SetData("b_upgrade_end_time" + std::to_string(uid), eng::DateTime::Now().AddSeconds(seconds), false);
  }
  // The watchtower's site was cleared long ago.
  for (int i = 0; i < island::kWatchtowerCoverCount; ++i)
    db.SetData("harvest_" + std::to_string(island::kWatchtowerCoverFirstId + static_cast<uint32_t>(i)), true, false);
  // Their workers, as the upgrades granted them: one for every slot open at those levels.
  game::BuildingsSlotController& slots = game::BuildingsSlotController::Instance();
  const std::tuple<const char*, uint32_t, const char*> camps[] = {{"lumber_camp", 0x49300002u, "lumberjack"},
                                                                  {"quarry", 0x49300003u, "miner"},
                                                                  {"farm", 0x49300005u, "farmer"},
                                                                  {"iron_mine", 0x49300006u, "miner"}};
  for (const auto& [id, uid, kind] : camps) {
    int granted = 0;
    while (slots.HasFreeWorkerSlots(id, uid) && slots.AssignWorkerInstance(id, uid, slots.CreateWorkerInstance(kind), false, {}))
      ++granted;
    db.SetData("added_so_far_building_" + std::to_string(uid), int32_t{granted}, false);
  }
}

void BuildGrownOverview(eng::Scene&) {
  PrepareGrownIsland();
  BuildIsland();
  eng::NewGameObject("Overview")->AddComponent<Overview>();
}

void BuildConstructionCloseUp(eng::Scene&) {
  // The quarry (done, waiting) and the path towards it, at about the player's zoom.
  PrepareGrownIsland();
  BuildIsland();
  auto* view = eng::NewGameObject("Overview")->AddComponent<Overview>();
  view->focus = eng::Vec3(21.0f, 0.0f, -2.0f);
  view->size = 10.0f;
}

const bool registered = (eng::SceneManager::Register("IslandWalkShowcase", kIslandWalkShowcaseIndex, Build),
                         eng::SceneManager::Register("IslandOverviewShowcase", kIslandOverviewShowcaseIndex, BuildOverview),
                         eng::SceneManager::Register("IslandGrownShowcase", kIslandGrownShowcaseIndex, BuildGrownOverview),
                         eng::SceneManager::Register("IslandConstructionShowcase", kIslandConstructionShowcaseIndex,
                                                     BuildConstructionCloseUp),
                         true);

}  // namespace
}  // namespace content

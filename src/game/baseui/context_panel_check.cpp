#include "game/baseui/context_panel_check.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/baseui/building_block_context_ui.h"
#include "game/baseui/hp_bar_context_ui.h"
#include "game/baseui/pile_harvestable_context_ui.h"
#include "game/baseui/stack_box_context_ui.h"
#include "game/combat/hp_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/data/context_ui_config.h"
#include "game/economy/building_block_controller.h"
#include "game/economy/stack_box.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_pile_controller.h"
#include "game/world/npc_enemy_controller.h"
#include "game/worldui/context_ui_attacher.h"

namespace game {

namespace {

// What the panel of `entry` reads from its object, by a build of its template: empty when it
// reads nothing the check knows of, else the component's name and whether the object has it.
struct Need {
  const char* component = nullptr;
  bool met = true;
};

Need NeedOf(const ContextUIMap& entry, const eng::GameObject& object) {
  if (!entry.ContextUi || !*entry.ContextUi) return {};
  eng::GameObject* panel = eng::Instantiate(*entry.ContextUi);
  if (!panel) return {};
  Need need;
  if (panel->GetComponent<HPBarContextUI>()) need = {"HPController", object.GetComponent<HPController>() != nullptr};
  else if (panel->GetComponent<PileHarvestableContextUI>())
    need = {"HarvestablePileController", object.GetComponent<HarvestablePileController>() != nullptr};
  else if (panel->GetComponent<StackBoxContextUI>()) need = {"StackBox", object.GetComponent<StackBox>() != nullptr};
  else if (panel->GetComponent<BuildingBlockContextUI>())
    need = {"BuildingBlockController", object.GetComponent<BuildingBlockController>() != nullptr};
  eng::DestroyImmediate(panel);
  return need;
}

// Harvestables and creatures attach and release their panel as they are hit and healed.
bool AttachesItself(const eng::GameObject& object) {
  return object.GetComponent<HarvestableController>() || object.GetComponent<NPCEnemyController>() ||
         object.GetComponent<EnemyGroupController>();
}

}  // namespace

int CheckContextPanelAttachers(DataCheckReport& report, const std::string& where, const eng::GameObject& root,
                               const ContextUIConfig& panels) {
  std::vector<ContextUIAttacher*> attachers;
  root.GetComponentsInChildren(attachers, true);
  for (const ContextUIAttacher* attacher : attachers) {
    if (attacher->ContextUIId.empty()) continue;
    const eng::GameObject& object = *attacher->gameObject();
    const std::string what = where + ": panel \"" + attacher->ContextUIId + "\" on '" + object.name + "'";
    const ContextUIMap* entry = nullptr;
    for (const auto& candidate : panels.map)
      if (candidate && candidate->id == attacher->ContextUIId) entry = candidate.get();
    if (!entry || !entry->ContextUi) {
      report.problems.push_back(what + ": ContextUIConfig has no such panel");
      continue;
    }
    if (const Need need = NeedOf(*entry, object); !need.met)
      report.problems.push_back(what + ": the panel reads a " + need.component + ", which the object does not have");
    if (attacher->AutoAttach && AttachesItself(object))
      report.problems.push_back(what + ": AutoAttach must be off, the object attaches its panel itself");
  }
  return static_cast<int>(attachers.size());
}

}  // namespace game

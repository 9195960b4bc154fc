#include "game/world/enemy_check.h"

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/combat/hp_controller.h"
#include "game/core/unique_id.h"
#include "game/data/config_library.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/npc_enemy_controller.h"

namespace game {

namespace {

std::string Number(float v) {
  std::string s = std::to_string(v);
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

void CheckCreature(DataCheckReport& report, const std::string& where, const NPCEnemyController& enemy) {
  auto problem = [&](const std::string& text) { report.problems.push_back(where + ": " + text); };
  const eng::GameObject* go = enemy.gameObject();
  if (go->layer != eng::LayerMask::NameToLayer("Enemy"))
    problem("is on the layer \"" + eng::LayerMask::LayerToName(go->layer) +
            "\", not \"Enemy\" (the avatar's attacks would never find it once unlocked)");
  if (!(enemy.AttackDelay > 0.0f)) problem("AttackDelay is " + Number(enemy.AttackDelay) + " (must be above 0)");
  if (enemy.Damage < 1) problem("Damage is " + std::to_string(enemy.Damage) + " (must be at least 1)");
  if (enemy.IdleThinkTime.x < 0.0f || enemy.IdleThinkTime.y < enemy.IdleThinkTime.x)
    problem("IdleThinkTime (" + Number(enemy.IdleThinkTime.x) + ", " + Number(enemy.IdleThinkTime.y) +
            ") must run from a minimum of 0 or more to a maximum no smaller");
  const auto* npc = go->GetComponent<NPCController>();
  if (!npc) problem("has no NPCController (it could not walk)");
  else if (!(npc->MovementSpeed > 0.0f)) problem("MovementSpeed is " + Number(npc->MovementSpeed) + " (must be above 0)");
  if (!go->GetComponent<HPController>()) problem("has no HPController (it could not be struck)");
  if (!go->GetComponent<eng::Collider>()) problem("has no collider (it could not be struck or touch the avatar)");
}

void CheckGroup(DataCheckReport& report, const std::string& where, const EnemyGroupController& group,
                const DataLoader& data) {
  auto problem = [&](const std::string& text) { report.problems.push_back(where + ": " + text); };
  if (group.HighlightAtLevel != -1 && group.HighlightAtLevel < group.UnlockAtLevel)
    problem("HighlightAtLevel " + std::to_string(group.HighlightAtLevel) + " comes before UnlockAtLevel " +
            std::to_string(group.UnlockAtLevel) + " (the pack would be presented while it cannot be fought)");
  if (group.NPCEnemyControllers.empty()) problem("NPCEnemyControllers is empty");
  for (size_t i = 0; i < group.NPCEnemyControllers.size(); ++i) {
    const std::string at = where + ": NPCEnemyControllers[" + std::to_string(i) + "]";
    if (const NPCEnemyController* enemy = group.NPCEnemyControllers[i].Get()) CheckCreature(report, at, *enemy);
    else report.problems.push_back(at + " is missing");
  }
  if (!(group.ActivationDistance > 0.0f)) problem("ActivationDistance must be above 0 (the pack would never show)");
  if (!(group.AggroDistance > 0.0f)) problem("AggroDistance must be above 0 (every chase would end at once)");
  if (group.CooldownTimer < 0.0f) problem("CooldownTimer must not be below 0");
  if (group.ChanceToAttack < 0.0f || group.ChanceToAttack > 1.0f)
    problem("ChanceToAttack is " + Number(group.ChanceToAttack) + " (a chance runs from 0 to 1)");
  if (group.OnKillItemCount < 0 || group.OnGroupClearedItemCount < 0) problem("reward counts must not be below 0");
  for (const std::string& id : group.OnKillRewardItemId)
    if (!data.GetItemData(id)) problem("OnKillRewardItemId \"" + id + "\" is not an item of ITEM_DATA");
  if (!group.OnGroupClearedItemId.empty() && !data.GetItemData(group.OnGroupClearedItemId))
    problem("OnGroupClearedItemId \"" + group.OnGroupClearedItemId + "\" is not an item of ITEM_DATA");
  const UniqueID* uid = group.UniqueID ? group.UniqueID.Get() : group.GetComponent<UniqueID>();
  if (group.PersistWhenCleared && (!uid || uid->ID() == 0))
    problem("PersistWhenCleared needs a UniqueID to save the clear under");
}

}  // namespace

void CheckEnemyGroups(DataCheckReport& report, const std::string& sceneName,
                      const std::vector<const EnemyGroupController*>& groups, const DataLoader& data,
                      const GameConfig* config) {
  std::set<uint32_t> ids;
  int creatures = 0;
  for (const EnemyGroupController* group : groups) {
    const std::string where = sceneName + ": enemy group \"" + group->gameObject()->name + "\"";
    CheckGroup(report, where, *group, data);
    creatures += static_cast<int>(group->NPCEnemyControllers.size());
    const UniqueID* uid = group->UniqueID ? group->UniqueID.Get() : group->GetComponent<UniqueID>();
    if (uid && uid->ID() != 0 && !ids.insert(uid->ID()).second)
      report.problems.push_back(where + ": shares its UniqueID " + std::to_string(uid->ID()) + " with another group");
  }
  if (config && !groups.empty()) {
    const int enemy = eng::LayerMask::NameToLayer("Enemy");
    if (enemy < 0 || (config->EnemyLayer & (1u << enemy)) == 0)
      report.problems.push_back(ConfigLibrary::SourceName("GameConfig") +
                                ": EnemyLayer does not hold the layer \"Enemy\" (the avatar could strike no creature)");
    if (config->EnvironmentWallLayer == 0)
      report.problems.push_back(ConfigLibrary::SourceName("GameConfig") +
                                ": EnvironmentWallLayer is empty (fleeing creatures would run into the sea)");
  }
  report.checked.push_back(sceneName + ": " + std::to_string(groups.size()) + " enemy groups with " +
                           std::to_string(creatures) + " creatures");
}

}  // namespace game

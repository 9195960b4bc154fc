#include "content/scenes/island_enemies.h"

#include <cmath>
#include <vector>

#include "content/scenes/island_layout.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/unique_id.h"
#include "game/data/template_library.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/npc_enemy_controller.h"

namespace content::island {
namespace {

using eng::Vec3;

struct Pack {
  const char* name;
  const char* creature;
  uint32_t uniqueId;  // part of the pack's save key: never change a shipped one
  float theta;        // direction from the island's centre (radians, from +x towards +z)
  float inset;        // how far inside the walls its centre sits
  int count;
  int unlockAtLevel, highlightAtLevel;
  bool persist;
  float chanceToAttack;
  std::vector<std::string> killReward;
  int killCount;
  const char* clearReward;
  int clearCount;
  float cooldown;
};

// Homes where the growing land reaches them: the crabs on the way up from the jetty (r 25, level
// 2), the boars north-west past the forest (r 33, level 4), the wisps under the ridge (r 38,
// level 6). Each pack unlocks, and is presented, at the level that reaches its home: before that the
// avatar's bow cannot pick it out beyond the land's edge.
const Pack kPacks[] = {
    {"CrabPack", "creature_crab", 0x0E11C4B1u, -1.39f, 32.3f, 3, 2, 2, false, 1.0f, {"bone"}, 1, "stone", 3, 45.0f},
    {"BoarPack", "creature_boar", 0x0E11C4B2u, 2.2f, 16.4f, 2, 4, 4, false, 0.7f, {"bone", "wheat"}, 2, "iron", 2, 60.0f},
    {"WispPack", "creature_wisp", 0x0E11C4B3u, 1.2f, 4.75f, 3, 6, 6, true, 0.5f, {"gem"}, 1, "gem", 5, 90.0f},
};

void BuildPack(eng::Transform* world, const Pack& pack) {
  auto prefab = game::TemplateLibrary::Find(pack.creature);
  if (!prefab || !*prefab) return;
  const float r = WalkLimit(pack.theta) - pack.inset;
  const Vec3 centre(r * std::cos(pack.theta), 0.0f, r * std::sin(pack.theta));
  eng::ConstructionScope scope;
  eng::GameObject* go = eng::NewGameObject(pack.name, world);
  go->transform()->SetPosition(centre);
  std::vector<eng::Ref<game::NPCEnemyController>> members;
  for (int i = 0; i < pack.count; ++i) {
    // In a ring of 2.2 units round the centre, facing out.
    const float a = pack.theta + 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(pack.count);
    const Vec3 at = centre + 2.2f * Vec3(std::cos(a), 0.0f, std::sin(a));
    eng::GameObject* creature =
        eng::Instantiate(*prefab, at, eng::EulerToQuat(Vec3(0.0f, 90.0f - a * 57.29578f, 0.0f)), go->transform());
    if (auto* enemy = creature->GetComponent<game::NPCEnemyController>()) members.push_back(enemy);
  }
  auto* uid = go->AddComponent<game::UniqueID>();
  uid->SetSpecificID(pack.uniqueId);
  auto* group = go->AddComponent<game::EnemyGroupController>();
  group->UniqueID = uid;
  group->NPCEnemyControllers = members;
  group->UnlockAtLevel = pack.unlockAtLevel;
  group->HighlightAtLevel = pack.highlightAtLevel;
  group->PersistWhenCleared = pack.persist;
  group->ChanceToAttack = pack.chanceToAttack;
  group->OnKillRewardItemId = pack.killReward;
  group->OnKillItemCount = pack.killCount;
  group->OnGroupClearedItemId = pack.clearReward;
  group->OnGroupClearedItemCount = pack.clearCount;
  group->CooldownTimer = pack.cooldown;
  group->ForceRespawnAfter = pack.cooldown * 2.0f;
  group->AggroDistance = 14.0f;
  group->ActivationDistance = 34.0f;
  group->DisableKilledEnemyDelay = 1.2f;
  group->CameraZoom = 10.0f;
  group->ShowDirectionArrowOnHighlight = pack.highlightAtLevel >= 0;  // the line leads to a pack presented
}

}  // namespace

void BuildIslandEnemies(eng::Transform* world) {
  eng::GameObject* root = eng::NewGameObject("Creatures", world);
  for (const Pack& pack : kPacks) BuildPack(root->transform(), pack);
}

}  // namespace content::island

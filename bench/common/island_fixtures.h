// Pieces the base-world benchmarks build their scenes from.
#pragma once

#include <time.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/live.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/combat/hp_controller.h"
#include "game/data/template_library.h"
#include "game/world/circle_land_controller.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/harvestable_controller.h"
#include "game/world/npc_enemy_controller.h"
#include "game/world/player_controller.h"

namespace bench {

// CPU time of this thread in milliseconds: what one frame costs, whatever else the machine runs.
inline double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1.0e6;
}

// Harvestables standing inside the land (all of them without a land).
inline int HarvestablesInCircle() {
  int n = 0;
  const game::CircleLandController* circle = game::CircleLandController::Instance();
  for (const game::HarvestableController* h : eng::Live<game::HarvestableController>())
    n += !circle || circle->IsInsideHealed(h->transform()->position(), 0.0f);
  return n;
}

// `packs` packs of `perPack` crabs in a ring of `radius` round `centre`, that never die and see
// the avatar from anywhere.
inline void PlaceUndyingCrabPacks(const eng::Vec3& centre, float radius, int packs, int perPack) {
  const auto prefab = game::TemplateLibrary::Find("creature_crab");
  for (int p = 0; p < packs && prefab; ++p) {
    const float a = static_cast<float>(p) * 2.0f * 3.14159265f / static_cast<float>(packs);
    const eng::Vec3 at = centre + eng::Vec3(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("BenchPack");
    go->transform()->SetPosition(at);
    std::vector<eng::Ref<game::NPCEnemyController>> members;
    for (int i = 0; i < perPack; ++i) {
      eng::GameObject* c = eng::Instantiate(*prefab, at + eng::Vec3(static_cast<float>(i) - 1.0f, 0.0f, 0.0f),
                                            eng::QuatIdentity(), go->transform());
      c->GetComponent<game::HPController>()->HP = 1000000000;
      members.push_back(c->GetComponent<game::NPCEnemyController>());
    }
    auto* group = go->AddComponent<game::EnemyGroupController>();
    group->NPCEnemyControllers = members;
    group->ActivationDistance = 1000.0f;
    group->AggroDistance = 1000.0f;
    group->CooldownTimer = 0.0f;
    group->AnimateEnemySpawn = false;
  }
}

// Every creature takes a blow from the avatar, so every pack charges it.
inline void SetThePacksCharging(game::PlayerController* player) {
  for (game::NPCEnemyController* enemy : eng::Live<game::NPCEnemyController>()) {
    enemy->HPController->OverrideHP(1000000000, true, false);
    enemy->HPController->Hit(1, player->gameObject());
  }
}

}  // namespace bench

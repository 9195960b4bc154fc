// The data check of creature packs: a sound pack passes, and each planted fault is named with the
// pack (and member) it sits in.
#include "game/world/enemy_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/engine_fixture.h"
#include "content/scenes/island_enemies.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "game/combat/hp_controller.h"
#include "game/core/unique_id.h"
#include "game/data/data_fixture.h"
#include "game/data/game_config.h"
#include "game/world/enemy_group_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/npc_enemy_controller.h"

namespace {

class EnemyCheck : public testing_support::EngineTest {};

bool Has(const game::DataCheckReport& report, const std::string& text) {
  return std::any_of(report.problems.begin(), report.problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// A sound two-crab pack, built but not woken (the check reads designer values).
game::EnemyGroupController* BuildPack() {
  eng::GameObject* go = eng::NewGameObject("Pack");
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* c = eng::NewGameObject("Crab", go->transform());
    c->layer = eng::LayerMask::NameToLayer("Enemy");
    c->AddComponent<eng::CapsuleCollider>();
    c->AddComponent<game::NPCController>()->MovementSpeed = 4.0f;
    c->AddComponent<game::HPController>();
    auto* enemy = c->AddComponent<game::NPCEnemyController>();
    enemy->Damage = 3;
    enemy->AttackDelay = 0.8f;
  }
  auto* uid = go->AddComponent<game::UniqueID>();
  auto* group = go->AddComponent<game::EnemyGroupController>();
  for (int i = 0; i < 2; ++i)
    group->NPCEnemyControllers.emplace_back(go->transform()->GetChild(i)->gameObject()->GetComponent<game::NPCEnemyController>());
  group->UniqueID = uid;
  group->UnlockAtLevel = 2;
  group->HighlightAtLevel = 2;
  group->OnKillRewardItemId = {"wood"};
  group->OnGroupClearedItemId = "stone";
  return group;
}

game::NPCEnemyController* First(game::EnemyGroupController* g) { return g->NPCEnemyControllers[0].Get(); }

TEST_F(EnemyCheck, NamesEachPlantedFaultWithItsPack) {
  game::DataLoader data("", data_fixture::Serve(data_fixture::ValidFiles()));
  game::GameConfig config;
  config.EnemyLayer = eng::LayerMask::GetMask("Enemy");
  config.EnvironmentWallLayer = eng::LayerMask::GetMask("EnvironmentWall");
  struct Row {
    const char* name;
    std::function<void(game::EnemyGroupController*)> plant;
    const char* expected;  // null: sound
  };
  const Row rows[] = {
      {"sound", [](game::EnemyGroupController*) {}, nullptr},
      {"presented before it can be fought", [](game::EnemyGroupController* g) { g->HighlightAtLevel = 1; },
       "\"Pack\": HighlightAtLevel 1 comes before UnlockAtLevel 2"},
      {"never presented is fine", [](game::EnemyGroupController* g) { g->HighlightAtLevel = -1; }, nullptr},
      {"a member on the wrong layer",
       [](game::EnemyGroupController* g) { First(g)->gameObject()->layer = eng::LayerMask::NameToLayer("Environment"); },
       "NPCEnemyControllers[0]: is on the layer \"Environment\", not \"Enemy\""},
      {"a member that cannot walk", [](game::EnemyGroupController* g) { First(g)->GetComponent<game::NPCController>()->MovementSpeed = 0.0f; },
       "NPCEnemyControllers[0]: MovementSpeed is 0"},
      {"a member that never strikes", [](game::EnemyGroupController* g) { First(g)->AttackDelay = 0.0f; },
       "NPCEnemyControllers[0]: AttackDelay is 0"},
      {"a member gone", [](game::EnemyGroupController* g) { g->NPCEnemyControllers[1].Reset(); }, "NPCEnemyControllers[1] is missing"},
      {"no members", [](game::EnemyGroupController* g) { g->NPCEnemyControllers.clear(); }, "NPCEnemyControllers is empty"},
      {"an unknown reward", [](game::EnemyGroupController* g) { g->OnKillRewardItemId = {"wood", "gold"}; },
       "OnKillRewardItemId \"gold\" is not an item"},
      {"a chance above one", [](game::EnemyGroupController* g) { g->ChanceToAttack = 1.5f; }, "ChanceToAttack is 1.5"},
      {"a lasting clear with nowhere to save it",
       [](game::EnemyGroupController* g) {
         g->PersistWhenCleared = true;
         g->UniqueID.Reset();
         eng::DestroyImmediate(g->GetComponent<game::UniqueID>());
       },
       "PersistWhenCleared needs a UniqueID"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    eng::ConstructionScope scope;
    game::EnemyGroupController* group = BuildPack();
    row.plant(group);
    game::DataCheckReport report;
    game::CheckEnemyGroups(report, "Test", {group}, data, &config);
    if (row.expected) {
      EXPECT_TRUE(Has(report, row.expected)) << (report.problems.empty() ? "no problem" : report.problems[0]);
      EXPECT_EQ(report.problems.size(), 1u);
    } else {
      EXPECT_TRUE(report.ok()) << report.problems[0];
    }
    group->gameObject()->SetActive(false);
    eng::DestroyImmediate(group->gameObject());
  }
}

TEST_F(EnemyCheck, AConfigurationWhoseAttacksMissTheEnemyLayerIsNamed) {
  game::DataLoader data("", data_fixture::Serve(data_fixture::ValidFiles()));
  game::GameConfig config;  // both layers empty, as a fresh asset
  eng::ConstructionScope scope;
  game::EnemyGroupController* group = BuildPack();
  game::DataCheckReport report;
  game::CheckEnemyGroups(report, "Test", {group}, data, &config);
  EXPECT_TRUE(Has(report, "EnemyLayer does not hold the layer \"Enemy\""));
  EXPECT_TRUE(Has(report, "EnvironmentWallLayer is empty"));
  group->gameObject()->SetActive(false);
}

}  // namespace

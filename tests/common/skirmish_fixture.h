// A patch of base world for fights: a configuration whose enemy, harvestable and wall layers
// are "Enemy", "Harvestable" and "EnvironmentWall", an avatar on the player's side, and simple
// creatures (a capsule on a kinematic body, with health) to strike, shoot and be hit by.
#pragma once

#include <memory>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/hp_controller.h"
#include "game/core/scriptable_instance.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/world/npc_controller.h"

namespace testing_support {

class SkirmishTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    gameConfig = std::make_shared<game::GameConfig>();
    gameConfig->EnemyLayer = eng::LayerMask::GetMask("Enemy");
    gameConfig->HarvestableLayer = eng::LayerMask::GetMask("Harvestable");
    gameConfig->EnvironmentWallLayer = eng::LayerMask::GetMask("EnvironmentWall");
    prefabs = std::make_shared<game::PrefabConfig>();
    AddSceneObjects();
  }

  void AddSceneObjects() {
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {gameConfig,
                                                                                                       prefabs};
  }

  // A character with a capsule, a body, locomotion and health at `at`.
  static eng::GameObject* MakeCharacter(const char* name, const eng::Vec3& at, const char* layer, int hp,
                                        const std::string& team, bool kinematic = true) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject(name);
    go->layer = eng::LayerMask::NameToLayer(layer);
    go->transform()->SetPosition(at);
    auto* capsule = go->AddComponent<eng::CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    capsule->center = eng::Vec3(0.0f, 1.0f, 0.0f);
    auto* body = go->AddComponent<eng::Rigidbody>();
    body->SetIsKinematic(kinematic);
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    go->AddComponent<game::NPCController>();
    auto* health = go->AddComponent<game::HPController>();
    health->HP = hp;
    health->TeamTag = team;
    return go;
  }

  static game::HPController* MakeEnemy(const eng::Vec3& at, int hp = 100, const std::string& team = "Enemy") {
    return MakeCharacter("Creature", at, "Enemy", hp, team)->GetComponent<game::HPController>();
  }

  // Moves a character by hand and lets queries see it at once.
  static void Place(eng::GameObject* go, const eng::Vec3& at) {
    if (auto* body = go->GetComponent<eng::Rigidbody>()) body->SetPosition(at);
    else go->transform()->SetPosition(at);
    eng::Physics::SyncTransforms();
  }

  std::shared_ptr<game::GameConfig> gameConfig;
  std::shared_ptr<game::PrefabConfig> prefabs;
};

}  // namespace testing_support

// A patch of base world for harvesting tests: a configuration whose harvestable layer is
// "Harvestable" and whose offline period is 10 s, a produce template for every item that counts
// how often it is built, the scene's refill clock, and builders for trees, piles and harvesters.
// Each test starts with a fresh save store; Rebuild() loads the patch again as a new scene would.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "common/save_fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "game/core/scriptable_instance.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/world/harvestable_controller.h"
#include "game/world/harvestable_pile_controller.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvestable_regen_controller.h"
#include "game/world/harvester_controller.h"

namespace testing_support {

class HarvestTest : public SaveTest {
 protected:
  static constexpr float kProduceDelay = 0.5f;

  void SetUp() override {
    SaveTest::SetUp();
    ProducesBuilt() = 0;
    gameConfig = std::make_shared<game::GameConfig>();
    gameConfig->HarvestableLayer = eng::LayerMask::GetMask("Harvestable");
    gameConfig->CollectOfflineResourceEverySec = 10.0f;
    prefabs = std::make_shared<game::PrefabConfig>();
    for (const auto& [id, item] : game::DataLoader::Instance().ItemData)
      prefabs->prefabs.push_back(game::PrefabMap{item.producePrefab, {ProducePrefab()}});
    prefabs->Initialize();
    AddSceneObjects();
  }

  // What every scene of the patch holds.
  void AddSceneObjects() {
    eng::NewGameObject("ScriptableInstance")->AddComponent<game::ScriptableInstance>()->scriptableMap = {gameConfig,
                                                                                                       prefabs};
    clock = eng::NewGameObject("RegenClock")->AddComponent<game::HarvestableRegenUpdateController>();
  }

  // A new scene: everything destroyed, the scene objects made again.
  void Rebuild() {
    eng::Runtime::Get().Reset();
    AddSceneObjects();
  }

  static int& ProducesBuilt() {
    static int count = 0;
    return count;
  }

  static std::shared_ptr<const eng::Prefab> ProducePrefab() {
    static const auto prefab = std::make_shared<const eng::Prefab>(eng::Prefab{"test_produce", [](eng::Transform* parent) {
      ++ProducesBuilt();
      eng::GameObject* go = eng::CreatePrimitive(eng::PrimitiveType::Box, "Produce", parent, nullptr);
      go->layer = eng::LayerMask::NameToLayer("Produce");
      go->transform()->localScale = eng::Vec3(0.4f);
      go->AddComponent<eng::BoxCollider>();
      go->AddComponent<eng::Rigidbody>();
      go->AddComponent<game::HarvestableProduceController>()->CollectionDelay = kProduceDelay;
      return go;
    }});
    return prefab;
  }

  struct TreeOptions {
    std::string id = "wood";
    int stacks = 3;
    int hits = 1;
    int produce = 1;
    bool destroyIfDepleted = false;
    bool readyAwake = false;
    uint32_t uniqueId = 0;
  };

  // A harvestable of kind T at `at` with its three looks and a collider on the harvestable layer.
  template <class T = game::HarvestableController>
  static T* MakeHarvestable(const eng::Vec3& at, const TreeOptions& o = {}, const std::function<void(T*)>& more = {}) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("Tree");
    go->layer = eng::LayerMask::NameToLayer("Harvestable");
    go->transform()->SetPosition(at);
    auto* collider = go->AddComponent<eng::BoxCollider>();
    auto* uid = go->AddComponent<game::UniqueID>();
    if (o.uniqueId) uid->SetSpecificID(o.uniqueId);
    auto* h = go->AddComponent<T>();
    h->Id = o.id;
    h->HarvestStacks = o.stacks;
    h->HitsToHarvest = o.hits;
    h->SpawnProducePerHarvest = o.produce;
    h->DestroyIfDepleted = o.destroyIfDepleted;
    h->SetReadyAwake = o.readyAwake;
    h->UniqueID = uid;
    h->Collider = collider;
    h->ReadyRender = eng::NewGameObject("Ready", go->transform());
    h->DepletedRender = eng::NewGameObject("Depleted", go->transform());
    h->OutOfCircleRender = eng::NewGameObject("OutOfCircle", go->transform());
    if (more) more(h);
    return h;
  }

  // A character with a harvester at `at`, with a kinematic body and a capsule.
  static game::HarvesterController* MakeHarvester(const eng::Vec3& at, float radius = 2.0f, float speed = 2.0f,
                                                  const std::function<void(game::HarvesterController*)>& more = {}) {
    eng::ConstructionScope scope;
    eng::GameObject* go = eng::NewGameObject("Harvester");
    go->layer = eng::LayerMask::NameToLayer("Player");
    go->transform()->SetPosition(at);
    go->AddComponent<eng::CapsuleCollider>();
    go->AddComponent<eng::Rigidbody>()->SetIsKinematic(true);
    auto* h = go->AddComponent<game::HarvesterController>();
    h->HarvestRadius = radius;
    h->HarvestSpeed = speed;
    h->StackPivot = eng::NewGameObject("StackPivot", go->transform())->transform();
    if (more) more(h);
    return h;
  }

  std::shared_ptr<game::GameConfig> gameConfig;
  std::shared_ptr<game::PrefabConfig> prefabs;
  game::HarvestableRegenUpdateController* clock = nullptr;
};

}  // namespace testing_support

// Packs of creatures on the real physics step: they show up when the camera comes near, charge
// or scatter together when the avatar hits one, keep to their leash, turn back at walls, strike
// on contact, pay their rewards once (for good for a persistent pack, across a restart) and come
// back after their cooldown.
#include "game/world/enemy_group_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/skirmish_fixture.h"
#include "engine/core/live.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/world/camera_controller.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_enemy_controller.h"
#include "game/world/player_controller.h"

namespace {

using eng::Vec3;
using game::EnemyGroupController;
using game::NPCEnemyController;
using State = game::NPCEnemyController::State;

struct Options {
  float chanceToAttack = 1.0f;
  bool persist = false;
  float cooldown = 2.0f;
  float forceRespawn = 0.0f;
  int creatures = 3;
};

class EnemyGroupTest : public testing_support::SkirmishTest {
 protected:
  void SetUp() override {
    SkirmishTest::SetUp();
    for (const auto& [id, item] : game::DataLoader::Instance().ItemData)
      prefabs->prefabs.push_back(game::PrefabMap{item.producePrefab, {Produce()}});
    prefabs->Initialize();
    BuildScene();
  }

  static std::shared_ptr<const eng::Prefab> Produce() {
    static const auto prefab = std::make_shared<const eng::Prefab>(eng::Prefab{"test_produce", [](eng::Transform* parent) {
      eng::GameObject* go = eng::NewGameObject("Produce", parent);
      go->layer = eng::LayerMask::NameToLayer("Produce");
      go->AddComponent<eng::BoxCollider>();
      go->AddComponent<eng::Rigidbody>();
      go->AddComponent<game::HarvestableProduceController>()->CollectionDelay = 0.5f;
      return go;
    }});
    return prefab;
  }

  void BuildScene() {
    eng::ConstructionScope scope;
    eng::GameObject* rigGo = eng::NewGameObject("CameraRig");
    eng::GameObject* camGo = eng::NewGameObject("Main Camera", rigGo->transform());
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 30.0f;
    camGo->transform()->SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    camGo->transform()->localPosition = Vec3(0.0f, 40.0f, 0.0f);
    rig = rigGo->AddComponent<game::CameraController>();
    rig->Camera = cam;
    rig->ignoreBoundaries = true;
    eng::GameObject* go = MakeCharacter("Avatar", Vec3(0.0f), "Player", 100, "Player");
    go->AddComponent<game::PlayerController>();
    harvester = go->AddComponent<game::HarvesterController>();
    harvester->HarvestRadius = 0.0f;
    harvester->StackPivot = eng::NewGameObject("StackPivot", go->transform())->transform();
    avatar = go;
  }

  // A pack around `at`; creatures on dynamic bodies without gravity, 2 units apart.
  EnemyGroupController* MakeGroup(const Vec3& at, const Options& o = {}) {
    eng::ConstructionScope scope;
    std::vector<eng::Ref<NPCEnemyController>> members;
    for (int i = 0; i < o.creatures; ++i) {
      eng::GameObject* c = MakeCharacter("Creature", at + Vec3(2.0f * static_cast<float>(i) - 2.0f, 0.0f, 0.0f), "Enemy",
                                         20, "Enemy", false);
      auto* enemy = c->AddComponent<NPCEnemyController>();
      enemy->Damage = 4;
      enemy->AttackDelay = 0.5f;
      c->GetComponent<game::NPCController>()->MovementSpeed = 6.0f;
      members.push_back(enemy);
    }
    eng::GameObject* go = eng::NewGameObject("Pack");
    go->transform()->SetPosition(at);
    auto* uid = go->AddComponent<game::UniqueID>();
    uid->SetSpecificID(4242);
    auto* group = go->AddComponent<EnemyGroupController>();
    group->UniqueID = uid;
    group->NPCEnemyControllers = members;
    group->ChanceToAttack = o.chanceToAttack;
    group->PersistWhenCleared = o.persist;
    group->CooldownTimer = o.cooldown;
    group->ForceRespawnAfter = o.forceRespawn;
    group->AggroDistance = 12.0f;
    group->ActivationDistance = 30.0f;
    group->DisableKilledEnemyDelay = 0.0f;
    group->OnKillRewardItemId = {"wood"};
    group->OnKillItemCount = 3;
    group->OnGroupClearedItemId = "stone";
    group->OnGroupClearedItemCount = 2;
    return group;
  }

  static std::vector<NPCEnemyController*> Members(EnemyGroupController* g) {
    std::vector<NPCEnemyController*> out;
    for (auto& e : g->NPCEnemyControllers) out.push_back(e.Get());
    return out;
  }
  static int Shown(EnemyGroupController* g) {
    int n = 0;
    for (auto* e : Members(g)) n += e && e->gameObject()->activeSelf();
    return n;
  }
  static int Produce(const char* id) {
    int n = 0;
    for (auto* p : eng::Live<game::HarvestableProduceController>()) n += !p->IsParked() && p->id == id;
    return n;
  }
  void KillAll(EnemyGroupController* g) {
    for (auto* e : Members(g)) e->HPController->Hit(1000, avatar);
  }
  game::HPController* AvatarHP() const { return avatar->GetComponent<game::HPController>(); }

  game::CameraController* rig = nullptr;
  eng::GameObject* avatar = nullptr;
  game::HarvesterController* harvester = nullptr;
};

TEST_F(EnemyGroupTest, APackShowsUpNearTheCameraAndGoesAwayWhenItLeaves) {
  EnemyGroupController* group = MakeGroup(Vec3(20.0f, 0.0f, 0.0f));
  EXPECT_EQ(Shown(group), 0);
  StepSeconds(0.5);
  EXPECT_TRUE(group->active);
  EXPECT_EQ(Shown(group), 3);
  rig->transform()->SetPosition(Vec3(-100.0f, 0.0f, 0.0f));
  Place(avatar, Vec3(-100.0f, 0.0f, 0.0f));
  StepSeconds(1.0);
  EXPECT_FALSE(group->active);
  EXPECT_EQ(Shown(group), 0);
}

TEST_F(EnemyGroupTest, AHitPackChargesTogetherStrikesOnContactAndGivesUpAtItsLeash) {
  EnemyGroupController* group = MakeGroup(Vec3(8.0f, 0.0f, 0.0f));
  StepSeconds(0.5);
  NPCEnemyController* first = Members(group)[0];
  first->HPController->Hit(1, avatar);
  for (auto* e : Members(group)) EXPECT_EQ(e->CurrentState(), State::Attack);

  // They reach the avatar and strike: the first blow on contact, then every 0.5 s.
  StepSeconds(3.0);
  EXPECT_LT(AvatarHP()->GetCurrentHP(), 100);
  const int before = AvatarHP()->GetCurrentHP();
  StepSeconds(1.0);
  EXPECT_LE(AvatarHP()->GetCurrentHP(), before - 3 * 4);  // at least one blow each in a second

  // The avatar walks off beyond the pack's leash (12 around the pack's spot): they turn back.
  Place(avatar, Vec3(-30.0f, 0.0f, 0.0f));
  StepSeconds(6.0);
  for (auto* e : Members(group)) {
    EXPECT_EQ(e->CurrentState(), State::Idle);
    EXPECT_LT(glm::length(e->transform()->position() - Vec3(8.0f, 0.0f, 0.0f)), 13.0f);
  }
}

TEST_F(EnemyGroupTest, AScaredPackRunsFromTheAvatarAndTurnsBackAtAWall) {
  EnemyGroupController* group = MakeGroup(Vec3(8.0f, 0.0f, 0.0f), {.chanceToAttack = 0.0f, .creatures = 1});
  {
    eng::ConstructionScope scope;
    eng::GameObject* wall = eng::NewGameObject("Wall");
    wall->layer = eng::LayerMask::NameToLayer("EnvironmentWall");
    wall->transform()->SetPosition(Vec3(14.0f, 1.0f, 0.0f));
    wall->AddComponent<eng::BoxCollider>()->size = Vec3(1.0f, 4.0f, 20.0f);
  }
  StepSeconds(0.5);
  NPCEnemyController* creature = Members(group)[0];
  Place(creature->gameObject(), Vec3(8.0f, 0.0f, 0.0f));
  creature->HPController->Hit(1, avatar);
  EXPECT_EQ(creature->CurrentState(), State::Flee);
  double farthest = 0.0;
  bool turned = false;
  for (int i = 0; i < 180; ++i) {
    Step();
    const float x = creature->transform()->position().x;
    farthest = std::max<double>(farthest, x);
    if (farthest > 10.0 && x < farthest - 1.0) turned = true;
  }
  EXPECT_GT(farthest, 10.0);   // away from the avatar
  EXPECT_LT(farthest, 13.6);   // never through the wall
  EXPECT_TRUE(turned);
}

TEST_F(EnemyGroupTest, KillsAndTheClearPayOnceAsProduceAndThePackComesBackAfterItsCooldown) {
  EnemyGroupController* group = MakeGroup(Vec3(8.0f, 0.0f, 0.0f), {.cooldown = 2.0f});
  int cleared = 0;
  group->onGroupCleared.Add([&](Vec3) { ++cleared; });
  StepSeconds(0.5);
  Members(group)[0]->HPController->Hit(1000, avatar);
  // The rest of the pack reacts to the kill as to a hit.
  EXPECT_EQ(Members(group)[1]->CurrentState(), State::Attack);
  StepSeconds(0.1);
  EXPECT_EQ(Produce("wood"), 3);
  KillAll(group);
  KillAll(group);  // hits on the dead pay nothing more
  StepSeconds(0.1);
  EXPECT_EQ(Produce("wood"), 9);
  EXPECT_EQ(Produce("stone"), 2);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(Shown(group), 0);

  // The camera stays: nothing comes back. It leaves and returns after the cooldown: revived.
  StepSeconds(3.0);
  EXPECT_EQ(Shown(group), 0);
  Place(avatar, Vec3(-100.0f, 0.0f, 0.0f));
  rig->transform()->SetPosition(Vec3(-100.0f, 0.0f, 0.0f));
  StepSeconds(0.5);
  Place(avatar, Vec3(0.0f));
  rig->transform()->SetPosition(Vec3(0.0f));
  StepSeconds(0.5);
  EXPECT_EQ(Shown(group), 3);
  for (auto* e : Members(group)) {
    EXPECT_EQ(e->HPController->GetCurrentHP(), 20);
    EXPECT_EQ(e->CurrentState(), State::Idle);
  }
}

TEST_F(EnemyGroupTest, AForcedComebackWaitsItsFullTimeAfterEveryClear) {
  EnemyGroupController* group = MakeGroup(Vec3(8.0f, 0.0f, 0.0f), {.cooldown = 1.0f, .forceRespawn = 2.0f});
  StepSeconds(0.5);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    KillAll(group);
    StepSeconds(2.5);  // cooldown 1 s + 1.5 s of the 2 s
    EXPECT_EQ(Shown(group), 0);
    StepSeconds(1.0);
    EXPECT_EQ(Shown(group), 3);
  }
}

TEST_F(EnemyGroupTest, APersistentPackClearedStaysGoneAfterARestart) {
  EnemyGroupController* group = MakeGroup(Vec3(8.0f, 0.0f, 0.0f), {.persist = true});
  StepSeconds(0.5);
  KillAll(group);
  StepSeconds(0.5);
  EXPECT_TRUE(game::Database::Instance().GetData(std::string("cleared_enemy_group_4242"), false));
  EXPECT_FALSE(group->enabled());

  eng::Runtime::Get().Reset();
  AddSceneObjects();
  BuildScene();
  MakeGroup(Vec3(8.0f, 0.0f, 0.0f), {.persist = true});
  StepSeconds(0.5);
  EXPECT_TRUE(eng::Live<EnemyGroupController>(eng::Liveness::Awake).empty());
  EXPECT_TRUE(eng::Live<NPCEnemyController>(eng::Liveness::Awake).empty());
  EXPECT_EQ(Produce("wood"), 0);
}

}  // namespace

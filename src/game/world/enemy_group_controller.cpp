#include "game/world/enemy_group_controller.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/core/unique_id.h"
#include "game/data/data_loader.h"
#include "game/presentation/scene_links.h"
#include "game/presentation/utils.h"
#include "game/world/camera_controller.h"
#include "game/world/camera_highlight_controller.h"
#include "game/world/harvestable_produce_controller.h"
#include "game/world/harvester_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"
#include "game/world/player_level.h"
#include "game/world/produce_pool.h"
#include "game/world/tutorial_object_indicator_controller.h"
#include "game/worldui/context_ui_attacher.h"

namespace game {

namespace {

void SetLayer(eng::GameObject* go, int layer) {
  go->layer = layer;
  for (int i = 0; i < go->transform()->childCount(); ++i) SetLayer(go->transform()->GetChild(i)->gameObject(), layer);
}

bool Hidden(const NPCEnemyController* enemy) { return !enemy->gameObject()->activeSelf(); }

}  // namespace

std::string EnemyGroupController::ClearedKey() const {
  return std::string(kClearedKeyPrefix) + std::to_string(UniqueID ? UniqueID->ID() : 0u);
}

float EnemyGroupController::RegenMultiplier() {
  // A level without a record in the table regrows at the normal pace.
  const LevelXPData* row = PlayerLevelXPController::Instance().LevelXPData();
  return row && row->resourceTimeRegeMult > 0.0f ? row->resourceTimeRegeMult : 1.0f;
}

void EnemyGroupController::Awake() {
  HighlightableObject::Awake();
  if (!UniqueID) UniqueID = GetComponent<game::UniqueID>();
  if (PersistWhenCleared && UniqueID && Database::Instance().GetData(ClearedKey(), false)) {
    // Gone for good, creatures too (they need not be children of the group).
    for (const auto& enemy : NPCEnemyControllers)
      if (enemy) eng::Destroy(enemy->gameObject());
    eng::Destroy(gameObject());
    return;
  }
  targetCooldown = cooldownTimer = CooldownTimer * RegenMultiplier();
  ContextUIAttacher = GetComponent<game::ContextUIAttacher>();
  if (ContextUIAttacher) contextUIOffset = ContextUIAttacher->Offset;
  SetEnemies(NPCEnemyControllers);
}

void EnemyGroupController::SetEnemies(const std::vector<eng::Ref<NPCEnemyController>>& enemies) {
  if (&enemies != &NPCEnemyControllers) NPCEnemyControllers = enemies;
  for (const auto& ref : NPCEnemyControllers) {
    NPCEnemyController* enemy = ref.Get();
    if (!enemy) continue;
    enemy->AutoTargetOnHit = false;
    enemy->ForceInit();
    enemy->gameObject()->SetActive(false);
    enemy->SetAggro(transform()->position(), AggroDistance);
    if (HPController* hp = enemy->HPController.Get()) {
      hp->onBeingHit.Add(this, &EnemyGroupController::OnEnemyHit);
      hp->onDeathDelegate.Add(this, &EnemyGroupController::OnEnemyDeath);
    }
  }
  SetCollisionIgnore(true);
  DisableEnemies.reserve(NPCEnemyControllers.size());
  DisableWhenStopping.reserve(NPCEnemyControllers.size());
}

void EnemyGroupController::Start() {
  currentPosition = transform()->position();
  const int level = PlayerLevelXPController::Instance().level();
  if (level < UnlockAtLevel) {
    Lock();
    listeningToLevel_ = true;
  } else if (HighlightAtLevel != -1 && level < HighlightAtLevel) {
    listeningToLevel_ = true;
  }
  // Always subscribed (the listener ends with the group); listeningToLevel_ says whether it acts.
  if (listeningToLevel_) PlayerLevelXPController::Instance().onLevelUp.Add(this, &EnemyGroupController::OnLevelUp);
}

void EnemyGroupController::Lock() {
  locked_ = true;
  const int layer = eng::LayerMask::NameToLayer("Environment");
  for (const auto& enemy : NPCEnemyControllers)
    if (enemy) SetLayer(enemy->gameObject(), layer);
}

void EnemyGroupController::Unlock() {
  locked_ = false;
  const int layer = eng::LayerMask::NameToLayer("Enemy");
  for (const auto& enemy : NPCEnemyControllers)
    if (enemy) SetLayer(enemy->gameObject(), layer);
}

void EnemyGroupController::SetCollisionIgnore(bool ignore) {
  for (size_t i = 0; i < NPCEnemyControllers.size(); ++i)
    for (size_t j = i + 1; j < NPCEnemyControllers.size(); ++j) {
      NPCEnemyController* a = NPCEnemyControllers[i].Get();
      NPCEnemyController* b = NPCEnemyControllers[j].Get();
      if (!a || !b || !a->NPCController || !b->NPCController) continue;
      eng::Collider* ca = a->NPCController->GetCollider();
      eng::Collider* cb = b->NPCController->GetCollider();
      if (ca && cb) eng::Physics::IgnoreCollision(ca, cb, ignore);
    }
}

bool EnemyGroupController::AreAllDead() const {
  for (const auto& enemy : NPCEnemyControllers)
    if (enemy && enemy->IsAlive()) return false;
  return true;
}

eng::Vec3 EnemyGroupController::GetLocalCenterGroup() const {
  eng::Vec3 sum(0.0f);
  int alive = 0;
  for (const auto& enemy : NPCEnemyControllers)
    if (enemy && enemy->IsAlive()) {
      sum += enemy->transform()->position() - transform()->position();
      ++alive;
    }
  if (alive == 0) return eng::Vec3(0.0f);  // nothing alive to float over
  const eng::Vec3 mean = sum / static_cast<float>(alive);
  if (alive == 1) return mean + contextUIOffset;
  return eng::Vec3(mean.x, 0.0f, mean.z);
}

int EnemyGroupController::IndexOf(const NPCEnemyController* enemy) const {
  for (size_t i = 0; i < NPCEnemyControllers.size(); ++i)
    if (NPCEnemyControllers[i].Get() == enemy) return static_cast<int>(i);
  return 0;
}

bool EnemyGroupController::Waiting(const std::vector<eng::Ref<NPCEnemyController>>& list,
                                   const NPCEnemyController* enemy) {
  for (const auto& e : list)
    if (e.Get() == enemy) return true;
  return false;
}

void EnemyGroupController::OnLevelUp() {
  if (!listeningToLevel_ || !enabled()) return;
  const int level = PlayerLevelXPController::Instance().level();
  if (level == HighlightAtLevel) {
    if (ShowDirectionArrowOnHighlight)
      if (auto* pointer = TutorialObjectIndicatorController::Instance()) pointer->SetLookAtObject(gameObject());
    if (CameraHighlightController* highlights = CameraHighlightController::Instance())
      highlights->Highlight(static_cast<HighlightableObject*>(this), 1.0f);
  }
  if (level == UnlockAtLevel) Unlock();
  if (HighlightAtLevel < level && UnlockAtLevel < level) listeningToLevel_ = false;
}

bool EnemyGroupController::Wanted() const {
  if (CameraController* rig = CameraController::Instance())
    if (glm::length(rig->transform()->position() - currentPosition) < ActivationDistance) return true;
  if (HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating())
    return Utils::IsVisible(currentPosition);
  if (LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating())
    return Utils::IsVisible(currentPosition);
  return false;
}

void EnemyGroupController::Update() {
  if (active && ContextUIAttacher && ContextUIAttacher->contextUI) {
    LandCircleLink* circle = SceneLinks::LandCircle();
    if (!circle || !circle->IsAnimating()) ContextUIAttacher->Offset = GetLocalCenterGroup();
  }
  const float dt = eng::Time::deltaTime;
  cooldownTimer += dt;
  if (cooldownTimer < targetCooldown) return;

  const bool wanted = Wanted();
  // The forced comeback runs only while the group is wanted: away from the camera it would
  // just undo itself.
  if (allKilled && ForceRespawnAfter > 0.0f && wanted) {
    forceRespawnTimer += dt;
    if (forceRespawnTimer > ForceRespawnAfter) {
      forceRespawnTimer = 0.0f;
      active = !active;
    }
  }
  if (!active) {
    for (size_t i = 0; i < DisableWhenStopping.size();) {
      NPCEnemyController* enemy = DisableWhenStopping[i].Get();
      if (!enemy) {
        DisableWhenStopping.erase(DisableWhenStopping.begin() + static_cast<long>(i));
        continue;
      }
      if (enemy->NPCController && enemy->NPCController->IsAccelerating()) {
        ++i;
        continue;
      }
      DisableEnemy(enemy, IndexOf(enemy));
      DisableWhenStopping.erase(DisableWhenStopping.begin() + static_cast<long>(i));
    }
  }
  if (active == wanted) return;
  Apply(wanted);
}

void EnemyGroupController::Apply(bool wanted) {
  active = wanted;
  for (size_t i = 0; i < NPCEnemyControllers.size(); ++i) {
    NPCEnemyController* enemy = NPCEnemyControllers[i].Get();
    if (!enemy || Waiting(DisableEnemies, enemy)) continue;
    if (active) {
      Activate(enemy, static_cast<int>(i));
    } else if (Hidden(enemy) || (enemy->NPCController && enemy->NPCController->IsAccelerating())) {
      if (!Waiting(DisableWhenStopping, enemy)) DisableWhenStopping.push_back(enemy);
    } else {
      DisableEnemy(enemy, static_cast<int>(i));
    }
  }
  if (active) DisableWhenStopping.clear();
  if (!active) {
    SetCollisionIgnore(true);
    onEnemyDeaggro.Invoke(NPCEnemyControllers);
  }
  if (ContextUIAttacher && !ContextUIAttacher->ContextUIId.empty()) {
    if (active) ContextUIAttacher->AttachContextUI();
    else ContextUIAttacher->DeattachContextUI();
  }
}

void EnemyGroupController::Activate(NPCEnemyController* enemy, int index) {
  eng::GameObject* go = enemy->gameObject();
  // A shrink still running would hide it after this; finish it first.
  eng::Tween::Cancel(go, true);
  if (!Hidden(enemy)) return;
  if (HPController* hp = enemy->HPController.Get()) hp->HealFull();
  enemy->ResetPosToStart();
  if (enemy->NPCController)
    if (eng::Collider* collider = enemy->NPCController->GetCollider()) collider->SetEnabled(true);
  go->SetActive(true);
  go->transform()->SetEulerAngles(eng::Vec3(0.0f, eng::Random::Range(0.0f, 360.0f), 0.0f));
  if (AnimateEnemySpawn && Utils::IsVisible(go->transform()->position())) {
    go->transform()->localScale = eng::Vec3(0.0f);
    eng::Tween::Scale(go, eng::Vec3(1.0f), kSpawnTime).setDelay(kSpawnStagger * static_cast<float>(index)).setEase(eng::Ease::OutBack);
  } else {
    go->transform()->localScale = eng::Vec3(1.0f);
  }
  allKilled = false;
}

void EnemyGroupController::DisableEnemy(NPCEnemyController* enemy, int index) {
  eng::GameObject* go = enemy->gameObject();
  if (enemy->NPCController) {
    enemy->NPCController->Stop(true);
    if (eng::Collider* collider = enemy->NPCController->GetCollider()) collider->SetEnabled(false);
  }
  eng::Tween::Cancel(go, true);
  if (AnimateEnemySpawn && !Hidden(enemy) && Utils::IsVisible(go->transform()->position())) {
    eng::Ref<eng::GameObject> held = go;
    eng::Tween::Scale(go, eng::Vec3(0.0f), kSpawnTime)
        .setDelay(kSpawnStagger * static_cast<float>(index))
        .setEase(eng::Ease::InBack)
        .setOnComplete([held] {
          if (!held) return;
          held->transform()->localScale = eng::Vec3(1.0f);
          held->SetActive(false);
        });
    return;
  }
  go->transform()->localScale = eng::Vec3(1.0f);
  go->SetActive(false);
}

void EnemyGroupController::OnEnemyHit(HPController*, int, eng::GameObject* source) {
  PlayerController* avatar = PlayerController::Instance();
  if (avatar && source == avatar->gameObject()) Aggro(source);
  // Found it: the line stops pointing here, whoever struck.
  if (auto* pointer = TutorialObjectIndicatorController::Instance()) pointer->ClearLookAtObject(gameObject());
}

void EnemyGroupController::Aggro(eng::GameObject* avatar) {
  const float r = eng::Random::value();
  const bool attack = ChanceToAttack > r - std::numeric_limits<float>::denorm_min();
  bool anyIdle = false;
  for (const auto& ref : NPCEnemyControllers) {
    NPCEnemyController* enemy = ref.Get();
    // Only the living: a creature killed while idle keeps its state until revived.
    if (!enemy || !enemy->IsAlive() || enemy->CurrentState() != NPCEnemyController::State::Idle) continue;
    anyIdle = true;
    if (attack) enemy->AttackTarget(avatar);
    else enemy->FleeFromTarget(avatar, transform()->position() - avatar->transform()->position());
  }
  if (!anyIdle) return;
  if (attack) SetCollisionIgnore(false);
  onEnemyAggro.Invoke(NPCEnemyControllers);
}

void EnemyGroupController::KillLater(NPCEnemyController* enemy) {
  DisableEnemies.push_back(enemy);
  eng::Ref<NPCEnemyController> held = enemy;
  eng::Ref<EnemyGroupController> self = this;
  eng::Tween::DelayedCall(enemy->gameObject(), DisableKilledEnemyDelay, [held, self] {
    if (!held) return;
    eng::GameObject* go = held->gameObject();
    eng::Tween::Scale(go, eng::Vec3(0.0f), kSpawnTime).setEase(eng::Ease::InBack).setOnComplete([held, self] {
      if (!held) return;
      held->transform()->localScale = eng::Vec3(1.0f);
      held->gameObject()->SetActive(false);
      if (EnemyGroupController* group = self.Get()) {
        auto& list = group->DisableEnemies;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == held.Get() || !e; }),
                   list.end());
      }
    });
  });
}

void EnemyGroupController::OnEnemyDeath(HPController* hp, bool fromDestroy) {
  if (fromDestroy || !hp) return;
  auto* enemy = hp->GetComponent<NPCEnemyController>();
  const eng::Vec3 position = hp->transform()->position();
  if (enemy && !hp->DestroyIfDead) {
    if (DestroyEnemyIfKilled) eng::Destroy(enemy->gameObject());
    else if (DisableKilledEnemyDelay <= 0.0f) enemy->gameObject()->SetActive(false);
    else KillLater(enemy);
  }
  RewardKill(position);
  if (!AreAllDead()) {
    if (PlayerController* avatar = PlayerController::Instance()) Aggro(avatar->gameObject());
    return;
  }
  TryRewardGroupClear(position);
  SetCollisionIgnore(true);
  onGroupCleared.Invoke(position);
  cooldownTimer = 0.0f;
  forceRespawnTimer = 0.0f;  // each clear waits its own full time
  allKilled = true;
  targetCooldown = CooldownTimer * RegenMultiplier();
  if (ContextUIAttacher) ContextUIAttacher->DeattachContextUI();
  if (PersistWhenCleared) {
    listeningToLevel_ = false;
    if (UniqueID) Database::Instance().SetData(ClearedKey(), true, true);
    SetEnabled(false);
  }
}

void EnemyGroupController::RewardKill(const eng::Vec3& position) {
  if (OnKillRewardItemId.empty()) return;
  PlayerController* avatar = PlayerController::Instance();
  HarvesterController* harvester = avatar ? avatar->GetComponent<HarvesterController>() : nullptr;
  if (!harvester) return;
  for (int k = 0; k < OnKillItemCount; ++k) {
    const std::string& id = OnKillRewardItemId[eng::Random::Range(0, static_cast<int>(OnKillRewardItemId.size()))];
    if (const ItemData* item = DataLoader::Instance().GetItemData(id)) SpawnProduce(harvester, k, true, item, position);
  }
}

void EnemyGroupController::TryRewardGroupClear(const eng::Vec3& position) {
  if (!AreAllDead() || OnGroupClearedItemId.empty()) return;
  const ItemData* item = DataLoader::Instance().GetItemData(OnGroupClearedItemId);
  PlayerController* avatar = PlayerController::Instance();
  HarvesterController* harvester = avatar ? avatar->GetComponent<HarvesterController>() : nullptr;
  if (!item || !harvester) return;
  for (int k = 0; k < OnGroupClearedItemCount; ++k) SpawnProduce(harvester, k, true, item, position);
}

void EnemyGroupController::SpawnProduce(HarvesterController* harvester, int index, bool isVisible, const ItemData* item,
                                        const eng::Vec3& position) {
  eng::Ref<HarvesterController> held = harvester;
  // Owned by the harvester: a reward whose harvester is gone is dropped with it.
  eng::Tween::DelayedCall(harvester->gameObject(), kProduceStagger * static_cast<float>(index),
                          [held, isVisible, item, position] {
                            if (!held) return;
                            HarvestableProduceController* produce = ProducePool::Take(item->producePrefab, position);
                            if (!produce) return;
                            const float h = eng::Random::Range(1.0f, 6.0f);
                            produce->Spawn(item->id, position + eng::Vec3(0.0f, h, 0.0f), held.Get(), isVisible);
                          });
}

}  // namespace game

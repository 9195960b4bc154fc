// EnemyGroupController: a pack of creatures placed around one spot of the island. The pack shows
// up (creatures growing in one after another) while the camera is near and goes away when it
// leaves; when the avatar hits one creature, every idle member either charges the avatar or runs
// off (one draw per pack, `ChanceToAttack`). Each kill pays `OnKillItemCount` items and the last
// kill a bonus, as produce that flies to the avatar. A cleared pack comes back after its
// cooldown, or for good never with `PersistWhenCleared` (saved as
// "cleared_enemy_group_<UniqueID>"). Below `UnlockAtLevel` the creatures sit on the
// "Environment" layer, out of the avatar's attacks.
//
//   group->onGroupCleared.Add(this, &Quest::OnPackCleared);
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/world/highlightable_object.h"
#include "game/world/npc_enemy_controller.h"

namespace eng {
class GameObject;
}

namespace game {

class ContextUIAttacher;
class HarvesterController;
class UniqueID;
struct ItemData;

class EnemyGroupController : public HighlightableObject {
 public:
  using EnemiesEvent = eng::Event<const std::vector<eng::Ref<NPCEnemyController>>&>;
  static constexpr float kSpawnTime = 0.3f;       // grow in and shrink out
  static constexpr float kSpawnStagger = 0.05f;   // between creatures, in array order
  static constexpr float kProduceStagger = 0.015f;
  static constexpr const char* kClearedKeyPrefix = "cleared_enemy_group_";

  // ---- designer values ----
  int UnlockAtLevel = -1;
  int HighlightAtLevel = -1;
  bool ShowDirectionArrowOnHighlight = false;
  bool PersistWhenCleared = false;
  std::vector<eng::Ref<NPCEnemyController>> NPCEnemyControllers;
  float CooldownTimer = 60.0f;
  float ForceRespawnAfter = 0.0f;  // 0 or less: never while the camera stays
  float AggroDistance = 12.0f;
  float ActivationDistance = 40.0f;
  bool DestroyEnemyIfKilled = false;
  float DisableKilledEnemyDelay = 1.0f;
  bool AnimateEnemySpawn = true;
  float ChanceToAttack = 1.0f;
  std::vector<std::string> OnKillRewardItemId;
  int OnKillItemCount = 1;
  std::string OnGroupClearedItemId;
  int OnGroupClearedItemCount = 0;
  eng::Ref<game::UniqueID> UniqueID;

  // Shared by every group: a pack charged or went away.
  static inline EnemiesEvent onEnemyAggro;
  static inline EnemiesEvent onEnemyDeaggro;
  // The position of the last creature killed.
  eng::Event<eng::Vec3> onGroupCleared;

  // ---- run-time state ----
  bool active = false;
  bool allKilled = false;
  float cooldownTimer = 0.0f;
  float forceRespawnTimer = 0.0f;
  float targetCooldown = 0.0f;
  eng::Ref<game::ContextUIAttacher> ContextUIAttacher;
  std::vector<eng::Ref<NPCEnemyController>> DisableEnemies;
  std::vector<eng::Ref<NPCEnemyController>> DisableWhenStopping;
  eng::Vec3 contextUIOffset{0.0f};
  eng::Vec3 currentPosition{0.0f};

  void SetEnemies(const std::vector<eng::Ref<NPCEnemyController>>& enemies);
  void Lock();
  void Unlock();
  bool IsLocked() const { return locked_; }
  void SetCollisionIgnore(bool ignore);
  bool AreAllDead() const;
  // Over the live creatures, from the group's position; zero when none lives.
  eng::Vec3 GetLocalCenterGroup() const;
  void RewardKill(const eng::Vec3& position);
  void TryRewardGroupClear(const eng::Vec3& position);
  void SpawnProduce(HarvesterController* harvester, int index, bool isVisible, const ItemData* item,
                    const eng::Vec3& position);
  std::string ClearedKey() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void OnEnemyHit(HPController* hp, int damage, eng::GameObject* source);
  void OnEnemyDeath(HPController* hp, bool fromDestroy);
  void Aggro(eng::GameObject* avatar);
  void Apply(bool wanted);
  void Activate(NPCEnemyController* enemy, int index);
  void DisableEnemy(NPCEnemyController* enemy, int index);
  void KillLater(NPCEnemyController* enemy);
  bool Wanted() const;
  void OnLevelUp();
  int IndexOf(const NPCEnemyController* enemy) const;
  static float RegenMultiplier();
  static bool Waiting(const std::vector<eng::Ref<NPCEnemyController>>& list, const NPCEnemyController* enemy);

  bool locked_ = false;
  bool listeningToLevel_ = false;
};

}  // namespace game

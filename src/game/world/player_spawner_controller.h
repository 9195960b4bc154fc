// PlayerSpawnerController: puts the avatar into a base-world level. At its set-up it creates the
// avatar at a random spawn point (before any other component's first frame), moves the camera
// rig onto it and plays the level's start dialog; after a death it replaces the avatar behind
// the loading fade; and once the level has made the player mount, it spawns the mounted template
// there for good ("force_mount_" + scene name in the save).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"

namespace eng {
class GameObject;
}

namespace game {

class GameConfig;
class PlayerController;
class PrefabConfig;

class PlayerSpawnerController : public ComponentSingleton<PlayerSpawnerController> {
 public:
  static constexpr const char* FORCE_MOUNT_KEY = "force_mount_";
  // Seconds from a death to the respawn's fade.
  static constexpr float kRespawnDelay = 3.0f;
  static constexpr float kRespawnFadeTime = 0.4f;
  static constexpr float kRespawnFadeDelay = 2.0f;

  using OnPlayerSpawn = eng::Event<PlayerController*>;

  // ---- designer values ----
  // The level always uses the mounted template; also caches, once known, that it is mounted.
  bool StartMounted = false;
  bool RespawnPlayerIfDead = true;
  bool IgnoreCircleBoundaries = false;
  std::string StartDialog;
  std::vector<eng::Ref<eng::GameObject>> PlayerSpawnPoints;

  OnPlayerSpawn onPlayerSpawn;
  const game::PrefabConfig* PrefabMap = nullptr;
  const game::GameConfig* GameConfig = nullptr;

  bool IsForcedMount() const;
  // The new avatar's object; null when its template is missing.
  eng::GameObject* SpawnPlayer();
  eng::GameObject* ForceSetMountInLevel();
  void OnPlayerDeath(PlayerController* player);
  void Respawn(PlayerController* player, float delay);

  // The spawn points that still exist (deleted entries are skipped).
  std::vector<eng::GameObject*> ValidSpawnPoints() const;

  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  void FinishRespawn(eng::Ref<PlayerController> dead);

  eng::Ref<PlayerController> current_;
};

}  // namespace game

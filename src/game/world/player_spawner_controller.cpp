#include "game/world/player_spawner_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/core/database.h"
#include "game/core/loading_screen.h"
#include "game/data/game_config.h"
#include "game/data/prefab_config.h"
#include "game/presentation/dialog_panel_controller.h"
#include "game/presentation/utils.h"
#include "game/world/camera_controller.h"
#include "game/world/npc_controller.h"
#include "game/world/player_controller.h"

namespace game {

namespace {

std::string ForceMountKey() { return std::string(PlayerSpawnerController::FORCE_MOUNT_KEY) + eng::SceneManager::GetActiveScene().name; }

// Both the transform and the body, so the first physics step starts from the new pose.
void Place(eng::GameObject* avatar, const eng::Vec3& position, const eng::Vec3& euler) {
  avatar->transform()->SetPosition(position);
  avatar->transform()->SetLocalEulerAngles(euler);
  if (auto* body = avatar->GetComponent<eng::Rigidbody>()) {
    body->SetPosition(position);
    body->SetRotation(avatar->transform()->rotation());
  }
}

// A fade-in under way is a scene change: the level is being left.
bool LeavingScene() {
  const LoadingScreen* screen = LoadingScreen::Instance();
  return screen && screen->execute && screen->fadeIn;
}

// Hidden at once and destroyed at the frame's end: until then its body would shove the avatar
// that takes its place.
void Retire(PlayerController* player) {
  player->gameObject()->SetActive(false);
  eng::Destroy(player->gameObject());
}

}  // namespace

void PlayerSpawnerController::AwakeSingleton() {
  PrefabMap = PrefabConfig::Instance();
  GameConfig = GameConfig::Instance();
  eng::GameObject* avatar = SpawnPlayer();
  if (avatar)
    if (CameraController* rig = CameraController::Instance()) rig->transform()->SetPosition(avatar->transform()->position());
  if (!StartDialog.empty())
    if (DialogPanelController* dialogs = DialogPanelController::Instance()) dialogs->PlayDialog(StartDialog);
}

void PlayerSpawnerController::OnDestroy() {
  if (PlayerController* player = current_.Get()) player->onDeathDelegate.Remove(this, &PlayerSpawnerController::OnPlayerDeath);
}

bool PlayerSpawnerController::IsForcedMount() const {
  if (StartMounted) return true;
  return Database::Instance().GetData(ForceMountKey(), false);
}

std::vector<eng::GameObject*> PlayerSpawnerController::ValidSpawnPoints() const {
  std::vector<eng::GameObject*> points;
  for (const auto& point : PlayerSpawnPoints)
    if (eng::GameObject* go = point.Get()) points.push_back(go);
  return points;
}

eng::GameObject* PlayerSpawnerController::SpawnPlayer() {
  const bool mounted = StartMounted ? true : (StartMounted = IsForcedMount());
  static const game::GameConfig defaults;
  const game::GameConfig& config = GameConfig ? *GameConfig : defaults;
  const std::string& id = mounted ? config.PlayerMountedPrefab : config.PlayerNotMountedPrefab;
  const auto prefab = PrefabConfig::GetPrefab(id);
  if (!prefab) return nullptr;
  eng::GameObject* avatar = eng::Instantiate(*prefab);

  const std::vector<eng::GameObject*> points = ValidSpawnPoints();
  if (points.empty()) {
    eng::Log::Error("PlayerSpawnerController: no spawn point in " + eng::SceneManager::GetActiveScene().name +
                    "; the avatar starts at the origin");
    Place(avatar, eng::Vec3(0.0f), eng::Vec3(0.0f));
  } else {
    const eng::Transform* spot = points[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(points.size())))]->transform();
    const eng::Vec3 p = spot->position();
    Place(avatar, eng::Vec3(p.x, 0.0f, p.z), spot->localEulerAngles());
  }

  PlayerController* player = avatar->GetComponent<PlayerController>();
  if (player) {
    player->onDeathDelegate.Add(this, &PlayerSpawnerController::OnPlayerDeath);
    if (!player->IgnoreCircleBoundaries) player->IgnoreCircleBoundaries = IgnoreCircleBoundaries;
    current_ = player;
  } else {
    eng::Log::Error("PlayerSpawnerController: the avatar template '" + id + "' has no PlayerController");
  }
  onPlayerSpawn.Invoke(player);
  return avatar;
}

eng::GameObject* PlayerSpawnerController::ForceSetMountInLevel() {
  Database::Instance().SetData(ForceMountKey(), true, true);
  PlayerController* old = current_.Get();
  eng::Vec3 position(0.0f), euler(0.0f), offset(0.0f);
  if (old) {
    position = old->transform()->position();
    euler = old->transform()->localEulerAngles();
    offset = old->CameraForwardOffset;
    old->SetControl(false);
    old->onDeathDelegate.Remove(this, &PlayerSpawnerController::OnPlayerDeath);
    Retire(old);
  }
  eng::GameObject* avatar = SpawnPlayer();
  if (avatar && old) {
    Place(avatar, position, euler);
    if (PlayerController* player = avatar->GetComponent<PlayerController>()) player->CameraForwardOffset = offset;
  }
  return avatar;
}

void PlayerSpawnerController::OnPlayerDeath(PlayerController* player) {
  if (RespawnPlayerIfDead) Respawn(player, kRespawnDelay);
}

void PlayerSpawnerController::Respawn(PlayerController* player, float delay) {
  eng::Ref<PlayerController> dead = player;
  if (player) player->onDeathDelegate.Remove(this, &PlayerSpawnerController::OnPlayerDeath);
  Utils::SetInputState(false);
  eng::Ref<PlayerSpawnerController> self = this;
  // Owned by the spawner: a scene change before the call drops it, and no avatar comes back.
  eng::Tween::DelayedCall(gameObject(), delay, [self, dead] {
    PlayerSpawnerController* spawner = self.Get();
    if (!spawner || LeavingScene()) return;
    LoadingScreen* screen = LoadingScreen::Instance();
    if (!screen) {
      spawner->FinishRespawn(dead);
      return;
    }
    screen->Fade(
        true,
        [self, dead] {
          if (PlayerSpawnerController* s = self.Get()) s->FinishRespawn(dead);
        },
        kRespawnFadeTime, kRespawnFadeDelay);
  });
}

void PlayerSpawnerController::FinishRespawn(eng::Ref<PlayerController> dead) {
  if (PlayerController* player = dead.Get(); player && !player->IsMarkedForDestroy()) {
    player->SetControl(false);
    Retire(player);
  }
  Utils::SetInputState(true);
  if (LoadingScreen* screen = LoadingScreen::Instance()) screen->Fade(false, nullptr, kRespawnFadeTime, 0.0f);
  SpawnPlayer();
}

}  // namespace game

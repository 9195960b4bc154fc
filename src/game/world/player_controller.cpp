#include "game/world/player_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "game/combat/hp_controller.h"
#include "game/data/game_config.h"
#include "game/presentation/auto_destroy.h"
#include "game/presentation/scene_links.h"
#include "game/world/camera_controller.h"
#include "game/world/joystick_hud.h"
#include "game/world/npc_controller.h"

namespace game {

namespace {

// Share of the remaining look-ahead the rig covers per second.
constexpr float kForwardOffsetEase = 0.5f;

bool Animating() {
  if (HighlightLink* highlight = SceneLinks::Highlight(); highlight && highlight->IsAnimating()) return true;
  if (LandCircleLink* circle = SceneLinks::LandCircle(); circle && circle->IsAnimating()) return true;
  return false;
}

}  // namespace

void PlayerController::AwakeSingleton() {
  GameConfig = GameConfig::Instance();
  NPCController = GetComponent<game::NPCController>();
  HPController = GetComponent<game::HPController>();
  if (game::HPController* health = HPController.Get()) health->onDeathDelegate.Add(this, &PlayerController::OnDeath);
  SetControl(true);
}

// Looked up once: a scene without a joystick or a rig is not searched again every frame.
JoystickHUD* PlayerController::Joystick() {
  if (!joystickLookedUp_) {
    joystickLookedUp_ = true;
    joystick_ = JoystickHUD::Instance();
  }
  return joystick_.Get();
}

CameraController* PlayerController::Rig() {
  if (!rigLookedUp_) {
    rigLookedUp_ = true;
    rig_ = CameraController::Instance();
  }
  return rig_.Get();
}

void PlayerController::OnDestroy() {
  if (game::HPController* health = HPController.Get()) health->onDeathDelegate.Remove(this, &PlayerController::OnDeath);
  StopRunSFX();
}

void PlayerController::SetControl(bool active) {
  if (!active) Stop();
  DisableControl = !active;
  if (JoystickHUD* joystick = Joystick()) joystick->SetState(active);
}

void PlayerController::Stop() {
  game::NPCController* npc = NPCController.Get();
  if (!npc) return;
  npc->Stop(true);
  if (eng::Rigidbody* body = npc->GetRigidbody()) body->Sleep();
  StopRunSFX();
}

void PlayerController::Revive() {
  if (game::HPController* health = HPController.Get()) health->Revive();
  SetControl(true);
}

void PlayerController::OnDeath(game::HPController*, bool fromDestroy) {
  if (!gameObject() || IsMarkedForDestroy()) return;
  SetControl(false);
  if (!fromDestroy) onDeathDelegate.Invoke(this);
}

bool PlayerController::IsDead() const {
  const game::HPController* health = HPController.Get();
  return health && health->GetCurrentHP() < 1;
}

void PlayerController::PlayRunSFX() {
  if (poolItem) return;
  AudioController* audio = AudioController::Instance();
  if (!audio) return;
  poolItem = audio->Play2DAudioClip(RunSFX, false);
  if (!poolItem) return;
  if (eng::AudioSource* source = poolItem->audioSource.Get()) source->loop = true;
  if (AutoDestroy* countdown = poolItem->autoDestroy.Get()) countdown->Stop();
}

void PlayerController::StopRunSFX() {
  if (poolItem && poolItem->audioSource.Get()) {
    poolItem->audioSource->loop = false;
    if (AutoDestroy* countdown = poolItem->autoDestroy.Get()) {
      countdown->destroyAfter = eng::kEpsilon;
      countdown->ResetAutoDestroy();
    }
  }
  poolItem.reset();
}

void PlayerController::Update() {
  const bool animating = Animating();
  if (animating != DisableControl) SetControl(!animating);
  if (DisableControl || IsDead()) return;
  Steer();
  ClampToLand();
}

void PlayerController::Steer() {
  const eng::Vec2 pointer = eng::Input::mousePosition();
  if (eng::Input::GetMouseButtonDown(0)) {
    StartMousePos = eng::Vec3(pointer, 0.0f);
    return;
  }
  CameraController* rig = Rig();
  JoystickHUD* joystick = Joystick();
  if (rig && rig->IsDragging()) {
    const eng::Vec3 delta = eng::Vec3(pointer, 0.0f) - StartMousePos;
    const eng::Vec3 direction = eng::Normalize(eng::Vec3(delta.x, 0.0f, delta.y));
    Direction = direction;
    if (game::NPCController* npc = NPCController.Get()) npc->SetMovementDir(direction, false);
    if (joystick) joystick->Use(StartMousePos, delta);
    PlayRunSFX();
  } else {
    if (joystick) joystick->SetDefault();
    Stop();
  }
}

void PlayerController::ClampToLand() {
  LandCircleLink* circle = SceneLinks::LandCircle();
  if (!circle) return;
  game::NPCController* npc = NPCController.Get();
  eng::Rigidbody* body = npc ? npc->GetRigidbody() : nullptr;
  if (!body) return;
  const eng::Vec3 before = body->position();
  eng::Vec3 p = before;
  if (!IgnoreCircleBoundaries) p = circle->ClampInsideHealed(p, 0.0f);
  p = circle->ClampInsideMax(p);
  if (p != before) body->SetPosition(p);
}

void PlayerController::LateUpdate() {
  if (DisableControl || IsDead()) return;
  const game::NPCController* npc = NPCController.Get();
  const bool walking = npc && npc->IsAccelerating();
  const float lookAhead = GameConfig ? GameConfig->CameraForwardOffset : 0.0f;
  eng::Vec3 targetOffset = walking ? Direction * lookAhead : eng::Vec3(0.0f);
  float targetSize = 0.0f;
  if (GameConfig) targetSize = walking ? GameConfig->CameraOrthoSizeAccelerating : GameConfig->CameraOrthoSizeBasic;
  if (GameConfig && npc && npc->IsMovementSpeedBoosted()) targetSize = GameConfig->CameraOrthoSizeSpeedboost;

  CameraController* rig = Rig();
  if (!rig) return;
  const float dt = eng::Time::deltaTime;
  CameraForwardOffset += (targetOffset - CameraForwardOffset) * std::clamp(dt * kForwardOffsetEase, 0.0f, 1.0f);
  // Where the avatar is drawn this frame: following its 50 Hz steps would judder.
  const eng::Rigidbody* body = npc ? npc->GetRigidbody() : nullptr;
  const eng::Vec3 at = body ? body->renderPosition() : transform()->position();
  rig->transform()->SetPosition(at + CameraForwardOffset);
  if (eng::Camera* cam = rig->Camera.Get()) {
    const float zoomMult = ZoomOut && GameConfig ? GameConfig->CameraZoomMult : 1.0f;
    const float goal = targetSize * zoomMult * CameraZoomRatio;
    cam->orthographicSize += (goal - cam->orthographicSize) * std::clamp(dt, 0.0f, 1.0f);
  }
}

}  // namespace game

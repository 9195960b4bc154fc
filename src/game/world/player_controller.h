// PlayerController: the avatar the player steers in the base world. A finger that goes down on
// the world and drags walks the avatar in the drag's direction (screen right is world +x, screen
// up is world +z) at full speed, with the floating joystick under the finger; lifting the finger
// halts it at once. The camera rig follows with a look-ahead in the walking direction and eases
// its zoom out while walking; a looping run sound plays while it walks. Control is taken away for
// as long as a camera presentation, a dialog, a blocker or the land circle's growth runs.
//
// One avatar per scene: PlayerController::Instance() is the current one. The spawner creates it
// and replaces it on death or when the player mounts.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/presentation/audio_controller.h"

namespace game {

class CameraController;
class GameConfig;
class JoystickHUD;
class HPController;
class NPCController;

class PlayerController : public ComponentSingleton<PlayerController> {
 public:
  using OnDeathDelegate = eng::Event<PlayerController*>;

  // ---- designer values ----
  // Held only inside the largest circle, not the current one.
  bool IgnoreCircleBoundaries = false;
  std::string RunSFX;
  // Multiplies the camera's target size for this template (a mount sits higher and sees more).
  float CameraZoomRatio = 1.0f;

  // Raised when the avatar dies by a hit.
  OnDeathDelegate onDeathDelegate;

  // ---- run-time state ----
  eng::Ref<game::NPCController> NPCController;
  eng::Ref<game::HPController> HPController;
  bool ZoomOut = false;
  eng::Vec3 CameraForwardOffset{0.0f};
  eng::Vec3 StartMousePos{0.0f};
  bool DisableControl = false;
  eng::Vec3 Direction{0.0f};
  const game::GameConfig* GameConfig = nullptr;
  AudioItem poolItem;

  void SetControl(bool active);
  // Halts at once, puts the body to sleep and silences the run sound.
  void Stop();
  void Revive();
  void SetZoom(bool zoomOut) { ZoomOut = zoomOut; }
  void OnDeath(game::HPController* health, bool fromDestroy);
  void PlayRunSFX();
  void StopRunSFX();
  // Dead: a health component below 1 HP (an avatar without one never dies).
  bool IsDead() const;

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  void Steer();
  void ClampToLand();
  JoystickHUD* Joystick();
  CameraController* Rig();

  eng::Ref<JoystickHUD> joystick_;
  eng::Ref<CameraController> rig_;
  bool joystickLookedUp_ = false;
  bool rigLookedUp_ = false;
};

}  // namespace game

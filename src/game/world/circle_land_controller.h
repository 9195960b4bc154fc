// CircleLandController: the playable land of a base-world level, a circle around the world
// origin. Its diameter is saved per scene and grows at every player level-up with a cinematic
// (the camera pulls back to show the whole land, a ring sweeps out to the new edge, the camera
// returns to the avatar); the shown diameter follows the target at SyncAnimationSpeed and every
// frame of that growth is announced, so whatever stands in the new land wakes as the edge passes
// it. The outer, maximum circle is the designer's diameter plus MaxAddedDiameter plus every
// level's growth.
//
// Level-ups that come while a cinematic, a camera presentation or a dialog runs wait their turn:
// cinematics never overlap.
//
//   if (CircleLandController::IsCircleAnimating()) return;   // actors hold still meanwhile
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"
#include "game/presentation/scene_links.h"
#include "game/world/circle_inclusion.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class GameConfig;

class CircleLandController : public ComponentSingleton<CircleLandController>,
                             public CircleInclusion,
                             public LandCircleLink {
 public:
  static constexpr const char* kSavedDiameterPrefix = "saved_diameter_";
  // Growth cinematic timeline (seconds from its start).
  static constexpr float kPullBackDelay = 1.0f, kPullBackTime = 2.0f, kRingTime = 2.5f, kHoldTime = 5.0f,
                         kReturnTime = 1.0f;
  static constexpr size_t kMaxQueuedGrowths = 32;

  using OnCircleChange = eng::Event<float>;

  // ---- designer values ----
  eng::Ref<eng::Transform> HealingMasks3D;
  eng::Ref<eng::Transform> MaxMasks3D;
  float Diameter = 1.0f;
  float MaxAddedDiameter = 0.0f;
  int MaxDiameterZoom = 100;
  float SyncAnimationSpeed = 25.0f;
  eng::Ref<eng::GameObject> HealingCircleVFX;
  eng::Ref<eng::GameObject> UpgradeCircleVFX;
  eng::Ref<eng::GameObject> MaxCircleVFX;

  OnCircleChange onCircleChange;

  static bool IsCircleAnimating();

  bool IsAnimating() const override { return isAnimating_; }
  float currentDiameter() const { return currentDiameter_; }
  float currentMaxDiameter() const { return currentMaxDiameter_; }
  bool IsMaxCircle() const { return currentDiameter_ >= currentMaxDiameter_; }
  float GetDiameter() const;

  bool IsInsideHealed(const eng::Vec3& position, float diameterOffset) const override;
  bool IsInsideMax(const eng::Vec3& position) const;
  eng::Vec3 ClampInsideHealed(const eng::Vec3& position, float offset) const override;
  eng::Vec3 ClampInsideMax(const eng::Vec3& position) const override;

  // Calls the listener at once with the current radius, then at every change.
  eng::ListenerToken AddToDelegate(const eng::Object* owner, std::function<void(float)> listener) override;
  void RemoveFromDelegate(eng::ListenerToken token) override;

  // Saves the grown diameter at once; with `animate` the cinematic shows the growth (queued
  // behind a running one), without it the circle takes the new size at once.
  void IncreaseDiameter(float amount, bool animate);
  void OverrideDiameter(float diameter, float maxDiameter, bool usePlayerLevel);
  void OnLevelUp();

  // "saved_diameter_" + the name of the scene the circle was set up in.
  const std::string& SaveKey() const { return saveKey_; }
  // Growths waiting for their cinematic.
  size_t QueuedGrowths() const { return queued_; }

  void Update() override;
  void OnDestroy() override;

 protected:
  void AwakeSingleton() override;

 private:
  void UpdateMaxMask();
  void UpdateMask();
  bool MayStartCinematic() const;
  void StartCinematic(float amount);
  void GrowStep();
  void ReturnStep();
  void EndCinematic();
  void RequestNotificationsIfDue() const;
  void SetCameraSize(float size) const;
  float CameraSize() const;

  const GameConfig* gameConfig_ = nullptr;
  std::string saveKey_ = kSavedDiameterPrefix;
  float currentDiameter_ = 1.0f;
  float currentMaxDiameter_ = 1.0f;
  bool isAnimating_ = false;
  // The cinematic in progress: its growth and camera sizes.
  float amount_ = 0.0f, fromSize_ = 0.0f, toSize_ = 0.0f, ringStartSize_ = 0.0f;
  std::array<float, kMaxQueuedGrowths> queue_{};
  size_t queued_ = 0;
};

}  // namespace game

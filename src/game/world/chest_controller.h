// ChestController: a chest that opens when the avatar stands at it inside the land circle, and
// pays its contents as produce flying to the avatar, and optionally experience. Outside the
// circle it is closed and still (no animation, its in-circle dressing hidden) until the circle
// grows over it. A one-time chest is remembered as opened and does not come back; the others go
// when their auto-destroy countdown, restarted at the opening, runs out. It cannot open in the
// level's first second.
//
//   chest->AddReward("wood", 12);
//   chest->RewardXP = 20;
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {
class Animator;
class Collider;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class AutoDestroy;
class HarvesterController;
class UniqueID;

struct GuaranteedResource {
  std::string itemId;
  int amount = 0;
};

class ChestController : public eng::Component {
 public:
  static constexpr const char* kRewardedPrefix = "rewarded_";
  static constexpr float kSpawnInterval = 0.015f;  // seconds between two produce objects
  static constexpr float kClosedAtLoadSeconds = 1.0f;

  // ---- designer values ----
  eng::Ref<eng::Transform> SpawnPivot;
  std::vector<GuaranteedResource> GuaranteedResources;
  bool RewardOneTime = false;
  bool HighlightOnTrigger = true;
  std::vector<eng::Ref<eng::GameObject>> DestroyWhenRewarded;
  std::vector<eng::Ref<eng::GameObject>> ActiveWhenRewarded;
  std::vector<eng::Ref<eng::GameObject>> ActiveWhenInCircle;
  int RewardXP = 0;
  eng::Ref<eng::Animator> Animator;
  float OpenAnimDelay = 1.1f;
  std::string SelectAnimTrigger = "Select";
  std::string OpenAnimTrigger = "Open";
  eng::Ref<game::UniqueID> UniqueID;

  // ---- run-time ----
  eng::Ref<game::AutoDestroy> AutoDestroy;
  bool Rewarded = false;
  float timer = 0.0f;
  std::map<std::string, int> SpawnItems;

  void AddReward(const std::string& itemId, int count);
  const std::map<std::string, int>& GetSpawnItems() const { return SpawnItems; }
  int GetTotalRewardAmount() const;
  // Opens the chest (once); returns the time over which its produce is spread.
  virtual float Reward(bool highlight);
  bool IsInCircle() const { return inCircle_; }

  std::string SaveKey() const;

  void Awake() override;
  void Start() override;
  void OnTriggerStay(eng::Collider* other) override;

 private:
  void SetInCircle(bool active);
  void Open();
  void PayXP(const eng::Vec3& at);

  bool inCircle_ = true;
  eng::ListenerToken circleToken_ = 0;
};

}  // namespace game

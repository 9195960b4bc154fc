// BuildingController: a building that levels up through its BUILDING_UPGRADE rows. Each level's
// order (OrderController) fills through its order box; a full order starts a timed upgrade whose
// end is a point on the local clock (saved, so it runs on while the game is closed), the old look
// sinks 15 units into the ground, and once the time is up the building waits for the player to
// complete it. Completion pays the finished level's experience and rewards, moves to the next row
// and raises the next look out of the ground. Below its unlock level a building shows nothing.
//
//   building->CompleteConstruction();   // the information panel's complete button
#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/platform/clock.h"
#include "game/economy/order_controller.h"

namespace eng {
class GameObject;
}

namespace game {

class OrderBox;
struct BuildingUpgradeData;

class BuildingController : public OrderController {
 public:
  static constexpr const char* kLevelPrefix = "b_level_";
  static constexpr const char* kOngoingPrefix = "b_upgrade_ongoing";
  static constexpr const char* kEndTimePrefix = "b_upgrade_end_time";
  static constexpr float kRenderDrop = 15.0f;
  static constexpr float kRenderMoveTime = 1.0f;
  // How often a running upgrade looks at the clock.
  static constexpr float kClockCheckEvery = 0.25f;
  // Reward icons at completion: at most this many per item, flying this long; experience icons.
  static constexpr int kMaxRewardIcons = 20;
  static constexpr float kRewardBurstTime = 0.75f;
  static constexpr float kXPBurstTime = 0.5f;

  using OnUpgrade = eng::Event<BuildingController*>;

  // ---- designer values ----
  std::string Id;
  eng::Ref<game::OrderBox> OrderBox;
  int AddedUnlockLevel = 0;
  std::vector<eng::Ref<eng::GameObject>> LevelRenders;
  bool ProgressiveUnlockRenders = false;
  // Played after each completed upgrade (empty: none). Any building may carry one; the buildings
  // whose site is covered by harvestables tell their story with it.
  std::string UpgradeDialogId;

  // ---- run-time ----
  const BuildingUpgradeData* CurrentBuildingUpgradeData = nullptr;
  int level = 0;
  bool isMaxLevel = false;
  bool isAnimating = false;
  bool wasUnlocked = false;
  // The construction effects in play: the dust, and the scaffold (or, once the time is up, the
  // done state that waits for the player).
  eng::Ref<eng::GameObject> upgradeEffectSmoke, upgradeEffectScaffolding;
  OnUpgrade onUpgrade;
  static OnUpgrade& staticOnUpgrade();

  bool isUpgradeOngoing() const { return isUpgradeOngoing_; }
  eng::DateTime upgradeEndTime() const { return upgradeEndTime_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void CheckOrderCompletion() override;
  // The camera arrived: the highlight sound and a medium pulse.
  void Highlight() override;
  bool IsHidden() const override;
  bool IsUnderConstruction() const override { return isUpgradeOngoing_; }

  int GetBuildingUnlockLevel() const;
  int GetLevelCheck() const;
  bool IsLockedOrAnimating() const;
  int GetTotalUpgradeTime() const;
  float GetRemainingUpgradeTime() const;
  // The complete button: does nothing unless an upgrade is running.
  void CompleteConstruction();
  void ForceCompleteUpgrade();

  std::string LevelKey() const;

 protected:
  // Runs in Awake before the order box and the unlock state are set up.
  virtual void LoadSavedData();
  void LoadOngoingUpgradeIfAny();
  virtual void UpdateLevelUnlock();
  virtual void UpdateLevelRenders();
  void UpgradeAnimation(bool justStarted);
  // False when nothing was completed.
  virtual bool CompleteUpgradeInternal();
  // The reveal: the effects go, the highlight sound, the next look rises.
  void CompleteUpgradeInternalVFX();
  void OnLevelUp();

 private:
  void StartUpgrade();
  void SetUpgradeOngoing(bool ongoing);
  void SetUpgradeEndTime(eng::DateTime end);
  void CheckClock();
  // The scaffold rising round the site (after the old look has sunk when `justStarted`) and the dust.
  void StartConstructionEffects(bool justStarted);
  // The time is up: the scaffold gives way to the done state, which waits for the player.
  void ShowDoneState();
  void PutAway(eng::Ref<eng::GameObject>& effect);
  // A pooled effect at the building, made its child with no turn of its own.
  eng::GameObject* SpawnAttached(const std::string& id);
  eng::GameObject* Render(int index) const;
  // Where reward icons leave from: the order box, else the building.
  eng::Vec3 BurstOrigin() const;
  void BurstRewards(const BuildingUpgradeData& finished) const;
  void OnLanguageChange();

  bool isUpgradeOngoing_ = false;
  eng::DateTime upgradeEndTime_;
  float clockTimer_ = 0.0f;
  eng::ListenerToken languageToken_ = 0;
  bool languageSubscribed_ = false;
};

}  // namespace game

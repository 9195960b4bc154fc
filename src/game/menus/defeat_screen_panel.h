// DefeatScreenPanel: the screen that ends a lost level. It pays the level's consolation coins
// when the player retries or leaves, exactly once, and keeps the level index: a retry, or the
// menu's Play button, starts the same level again.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/core/player_choices.h"
#include "game/presentation/game_panel_controller.h"
#include "game/menus/level_end_flow.h"

namespace game {

class ScRewardComponent;

class DefeatScreenPanel : public GamePanelController<DefeatScreenPanel>, public PlayerChoices {
 public:
  // Designer-set.
  eng::Ref<eng::Button> RetryButton;
  eng::Ref<eng::Button> LeaveButton;
  eng::Ref<eng::GameObject> LeaveNotification;
  std::shared_ptr<const eng::Prefab> ScRewardComponentPrefab;
  eng::Ref<eng::Transform> RewardParent;

  // The consolation reward of the current display (none when the level pays nothing).
  LevelEndRewards genericRewardComponent;

  void OnLevelFail() { Display(); }
  void OnRetry();
  void OnLeave();
  void CollectRewards();
  void OpenScene(const std::string& name);

  // As on the victory screen: going to the background pays and saves.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Onwards, or back to the menu when its dot says an upgrade waits there.
  int ChoiceImportance() const override { return kDefeat; }
  bool OffersChoices() const override { return IsOpen(); }
  void AppendChoices(std::vector<PlayerChoice>& out) const override;

 protected:
  void InitPanel() override;
  void DisplayInternal() override;

 private:
  bool Press();
  bool pressed_ = false;
};

}  // namespace game

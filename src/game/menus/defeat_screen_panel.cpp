#include "game/menus/defeat_screen_panel.h"

#include "game/combat/level_controller.h"
#include "game/core/player_data.h"
#include "game/core/scene_cache.h"
#include "game/menus/reward_components.h"

namespace game {

void DefeatScreenPanel::InitPanel() {
  if (LevelController* level = LevelController::Instance()) level->onLevelFail.Add(this, &DefeatScreenPanel::OnLevelFail);
  if (eng::Button* retry = RetryButton.Get()) retry->onClick.Add(this, &DefeatScreenPanel::OnRetry);
  if (eng::Button* leave = LeaveButton.Get()) leave->onClick.Add(this, &DefeatScreenPanel::OnLeave);
}

void DefeatScreenPanel::DisplayInternal() {
  pressed_ = false;
  LevelEndFlow::SetButtonsInteractable({RetryButton.Get(), LeaveButton.Get()}, true);
  SceneCache& cache = SceneCache::Instance();
  cache.ShowFloatingCardMainMenu = false;
  // Has to come before the spawn below: it also resets the collected flag, without which a second
  // display would show a reward that Collect refuses to pay.
  genericRewardComponent.Clear();

  const LevelData* level = LevelEndFlow::PlayedLevel();
  const int64_t coins = level ? level->ScLose : 0;
  if (coins > 0)
    if (auto* reward = genericRewardComponent.Spawn<ScRewardComponent>(ScRewardComponentPrefab, RewardParent.Get(),
                                                                       DisplayDelayTime))
      reward->Init(coins);

  // A defeat unlocks nothing: the menu opens at the level already reached.
  const bool upgradeWaiting = LevelEndFlow::IsUpgradeWaiting(cache.GetCurrentLevelIndex(), nullptr, coins);
  if (eng::GameObject* dot = LeaveNotification.Get()) dot->SetActive(upgradeWaiting);
}

bool DefeatScreenPanel::Press() {
  if (pressed_) return false;
  pressed_ = true;
  LevelEndFlow::SetButtonsInteractable({RetryButton.Get(), LeaveButton.Get()}, false);
  CollectRewards();
  return true;
}

void DefeatScreenPanel::OnRetry() {
  if (Press()) OpenScene(LevelEndFlow::ActiveSceneName());
}

void DefeatScreenPanel::OnLeave() {
  if (Press()) OpenScene("Game_Menu");
}

void DefeatScreenPanel::CollectRewards() {
  genericRewardComponent.Collect(true);
  Close();
}

// Passing false leaves PlayLevelIndex alone, so a loss at index 3 is still index 3 in the next
// scene.
void DefeatScreenPanel::OpenScene(const std::string& name) { LevelEndFlow::Leave(gameObject(), name, false); }

void DefeatScreenPanel::OnApplicationPause(bool paused) {
  // Collect returns true on the first call even when no reward was spawned, so one pause saves and
  // a repeated one does nothing. After a button press Close has already cleared the displayed
  // state, and this branch is skipped.
  if (paused && IsDisplayed() && genericRewardComponent.Collect(false)) PlayerData::Save();
}

void DefeatScreenPanel::OnApplicationQuit() { OnApplicationPause(true); }

void DefeatScreenPanel::AppendChoices(std::vector<PlayerChoice>& out) const {
  if (LeaveNotification && LeaveNotification->activeInHierarchy())
    out.push_back({PlayerChoice::Kind::Upgrade, LeaveButton.Get()});
  out.push_back({PlayerChoice::Kind::Continue, RetryButton.Get()});
  out.push_back({PlayerChoice::Kind::Leave, LeaveButton.Get()});
}

}  // namespace game

/*
 * Holds the payout list and the scene exit used by the level-end screens. A display clears the
 * list, spawns rewards into it and later collects them once; leaving then runs as a chain of
 * delayed callbacks that ends in the scene load. The played level index is read from SceneCache,
 * so the moment it changes decides which level PlayedLevel reports.
 */
#include "game/menus/level_end_flow.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "game/core/loading_screen.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/menus/reward_components.h"
#include "game/presentation/utils.h"

namespace game {

void LevelEndRewards::Clear() {
  for (const eng::Ref<GenericRewardComponent>& reward : rewards_)
    if (GenericRewardComponent* r = reward.Get()) eng::Destroy(r->gameObject());
  rewards_.clear();
  collected_ = false;
}

GenericRewardComponent* LevelEndRewards::SpawnReward(const std::shared_ptr<const eng::Prefab>& prefab,
                                                     eng::Transform* parent, float addedDelay) {
  if (!prefab) return nullptr;
  eng::GameObject* go = eng::Instantiate(*prefab, parent);
  if (!go) return nullptr;
  auto* reward = go->GetComponent<GenericRewardComponent>();
  if (!reward) {
    eng::Destroy(go);
    return nullptr;
  }
  // The size is read before the reward is added, so the first reward animates as position 0 and
  // the second as position 1.
  reward->AnimateSpawn(static_cast<int>(rewards_.size()), addedDelay);
  rewards_.emplace_back(reward);
  return reward;
}

bool LevelEndRewards::Collect(bool animate) {
  if (collected_) return false;
  // Set before the loop, so a call made while a reward is paying returns false instead of paying
  // the list again.
  collected_ = true;
  for (const eng::Ref<GenericRewardComponent>& ref : rewards_) {
    GenericRewardComponent* reward = ref.Get();
    // A reward object destroyed since it was spawned is skipped and pays nothing.
    if (!reward) continue;
    if (animate) reward->AnimateCollection();
    reward->CollectReward();
  }
  return true;
}

namespace LevelEndFlow {

void SetButtonsInteractable(std::initializer_list<eng::Button*> buttons, bool interactable) {
  for (eng::Button* button : buttons)
    if (button) button->SetInteractable(interactable);
}

void Leave(eng::GameObject* owner, const std::string& scene, bool advanceLevel) {
  Utils::SetInputState(false);
  // The scene name is captured by value because the callback runs after this call has returned and
  // the caller's string may be gone.
  eng::Tween::DelayedCall(owner, kLeaveDelay, [scene, advanceLevel] {
    Utils::SetInputState(true);
    auto load = [scene, advanceLevel] {
      // Raised right before the load, not at the press, so PlayedLevel keeps naming the finished
      // level throughout the wait and the fade.
      if (advanceLevel) SceneCache::Instance().PlayLevelIndex += 1;
      eng::SceneManager::LoadScene(scene);
    };
    if (LoadingScreen* loading = LoadingScreen::Instance())
      loading->Fade(true, load, LoadingScreen::kSceneFadeTime, LoadingScreen::kSceneFadeDelay);
    else
      load();
  }).setIgnoreTimeScale(true);
}

std::string ActiveSceneName() { return eng::SceneManager::GetActiveScene().name; }

const LevelData* PlayedLevel() { return DataLoader::Instance().GetLevelData(SceneCache::Instance().PlayLevelIndex); }

bool IsUpgradeWaiting(int32_t menuLevelIndex, const OrderedMap<std::string, int32_t>* preCollect, int64_t preCoins) {
  const GameConfig* config = GameConfig::Instance();
  const SceneCache& cache = SceneCache::Instance();
  // Without a config both screens count as unlocked. With UnlockGlyphUpgradeAt at 3, index 2 skips
  // the glyph check and index 3 makes it. A glyph upgrade found here answers the question without
  // looking at the tech tree.
  const bool glyphScreen = !config || menuLevelIndex >= config->UnlockGlyphUpgradeAt;
  if (glyphScreen && cache.IsThereAnyGlyphToUpgrade(preCollect)) return true;
  const bool techScreen = !config || menuLevelIndex >= config->UnlockTechTreeAt;
  return techScreen && cache.IsThereAnyTechToUpgrade(preCoins);
}

}  // namespace LevelEndFlow
}  // namespace game

// What the victory and defeat screens share: their rewards, paid exactly once, and the way out
// of the level behind the loading fade.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/data/ordered_map.h"
#include "game/data/records.h"
#include "game/menus/reward_components.h"

namespace eng {
class Button;
class GameObject;
class Transform;
}  // namespace eng

namespace game {

// The rewards one display of a level-end screen shows, in creation order.
class LevelEndRewards {
 public:
  // Destroys the rewards of an earlier display; the next ones can be paid again.
  void Clear();
  // A reward from `prefab` under `parent` (keeping its local placement), listed and dropping in
  // at its place in the list after `addedDelay`. Null when the template has no reward component.
  template <class Reward>
  Reward* Spawn(const std::shared_ptr<const eng::Prefab>& prefab, eng::Transform* parent, float addedDelay) {
    return dynamic_cast<Reward*>(SpawnReward(prefab, parent, addedDelay));
  }

  // Each reward animates its collection (when asked) and pays, once per display: true the first
  // time, false (and nothing paid) after that.
  bool Collect(bool animate);
  bool Collected() const { return collected_; }
  size_t Count() const { return rewards_.size(); }
  GenericRewardComponent* At(size_t i) const { return rewards_[i].Get(); }

 private:
  GenericRewardComponent* SpawnReward(const std::shared_ptr<const eng::Prefab>& prefab, eng::Transform* parent,
                                      float addedDelay);

  std::vector<eng::Ref<GenericRewardComponent>> rewards_;
  bool collected_ = false;
};

namespace LevelEndFlow {

// The seconds a level-end screen waits after a press before the loading fade begins.
inline constexpr float kLeaveDelay = 1.0f;

// A pressed screen takes no second press: two buttons released in the same frame would leave twice.
void SetButtonsInteractable(std::initializer_list<eng::Button*> buttons, bool interactable);
// Input off; a second later input on and the loading fade; once the screen is covered, the
// played level index rises by one when `advanceLevel`, and `scene` loads. Runs on `owner`'s
// tweens, in real time.
void Leave(eng::GameObject* owner, const std::string& scene, bool advanceLevel);
// The name of the scene playing now (the combat scene, to play again).
std::string ActiveSceneName();
// The record of the level being played; null when the tables have none.
const LevelData* PlayedLevel();
// Whether the menu, opened at `menuLevelIndex`, has an upgrade the player can buy: a glyph with
// enough cards (counting `preCollect`, the cards about to be paid) and coins, or the cheapest tech
// entry (counting `preCoins`). Only screens the menu will show at that level count: a hint that
// sends the player to a menu whose button is still hidden would send them round in a loop.
bool IsUpgradeWaiting(int32_t menuLevelIndex, const OrderedMap<std::string, int32_t>* preCollect, int64_t preCoins);

}  // namespace LevelEndFlow
}  // namespace game

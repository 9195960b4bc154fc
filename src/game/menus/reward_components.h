// The rewards a level-end screen shows and pays: coins and glyph cards. Each drops into place
// with a small spin (AnimateSpawn), bursts its icons towards the wallet when collected, and pays
// in CollectReward. DoubleRewards doubles what a reward is worth before it is collected; no
// screen offers it, since the game shows no adverts to earn it with.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class GlyphConfig;

class GenericRewardComponent : public eng::Component {
 public:
  // Seconds between the entrances of successive rewards, and the entrance itself.
  static constexpr float kSpawnStagger = 0.3f / 3.0f;
  static constexpr float kSpawnTime = 0.3f;

  eng::Ref<eng::GameObject> Container;  // designer-set: what is animated
  eng::Ref<eng::CanvasGroup> CanvasGroup;
  eng::TweenHandle CanvasLTD;

  // Drops in (delayIndex + 1) x 0.1 s + addedDelay from now: fades in while sliding back from
  // up-right and turning back from a quarter turn.
  void AnimateSpawn(int delayIndex, float addedDelay);
  virtual void AnimateCollection();
  virtual void CollectReward() = 0;
  virtual void DoubleRewards() = 0;

  void OnDisable() override;

 protected:
  // The opacity group of Container, found or added on first need.
  eng::CanvasGroup* EnsureCanvasGroup();
  // Where icon bursts start: the reward on screen.
  eng::Vec3 ScreenPosition() const;
};

class ScRewardComponent : public GenericRewardComponent {
 public:
  static constexpr int kBurstIcons = 10;

  eng::Ref<eng::Text> AmountText;  // designer-set
  int64_t Amount = 0;

  void Init(int64_t amount);
  void AnimateCollection() override;
  void CollectReward() override;
  void DoubleRewards() override;
};

class GlyphRewardComponent : public GenericRewardComponent {
 public:
  // Designer-set.
  eng::Ref<eng::UiImage> Image;
  eng::Ref<eng::Text> Stack;
  eng::Ref<eng::GameObject> Notification;  // shown when the cards make the glyph upgradable

  std::shared_ptr<const game::GlyphConfig> GlyphConfig;
  int32_t amount = 1;
  int32_t Amount() const { return amount; }

  void Init(std::shared_ptr<const game::GlyphConfig> glyph);
  void AnimateCollection() override;
  void CollectReward() override;
  void DoubleRewards() override;

 private:
  void Refresh();
};

}  // namespace game

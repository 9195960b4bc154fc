#include "game/menus/reward_components.h"

#include <string>

#include "engine/core/transform.h"
#include "game/core/player_data.h"
#include "game/data/glyph_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/conversion_utils.h"
#include "game/presentation/utils.h"
#include "game/worldui/wallet_hud.h"

namespace game {

namespace {

constexpr float kBurstTime = 0.75f;
constexpr float kBurstScale = 2.0f;
constexpr float kSpawnOffset = 200.0f;

eng::Transform* WalletDisplay() {
  WalletHUD* hud = WalletHUD::Instance();
  return hud ? hud->transform() : nullptr;
}

}  // namespace

// Looks in three places in turn: the cached reference, the container's own component, then a newly
// added one. The result is cached, so later calls stop at the first step. Null comes back only
// when there is neither a group nor a container.
eng::CanvasGroup* GenericRewardComponent::EnsureCanvasGroup() {
  if (eng::CanvasGroup* group = CanvasGroup.Get()) return group;
  eng::GameObject* container = Container.Get();
  if (!container) return nullptr;
  eng::CanvasGroup* group = container->GetComponent<eng::CanvasGroup>();
  if (!group) group = container->AddComponent<eng::CanvasGroup>();
  CanvasGroup = group;
  return group;
}

eng::Vec3 GenericRewardComponent::ScreenPosition() const {
  const eng::GameObject* container = Container.Get();
  return (container ? container->transform() : transform())->position();
}

void GenericRewardComponent::AnimateSpawn(int delayIndex, float addedDelay) {
  eng::GameObject* container = Container.Get();
  eng::CanvasGroup* group = EnsureCanvasGroup();
  if (!container || !group) return;
  eng::Tween::Cancel(container);
  Utils::SetInputState(false);
  // Hidden at once, or the reward would stand at its resting place during the delay before it
  // drops in.
  group->alpha = 0.0f;

  // For delayIndex 2 and addedDelay 0.5 this gives 3 x 0.1 + 0.5 = 0.8 s.
  const float delay = static_cast<float>(delayIndex + 1) * kSpawnStagger + addedDelay;
  eng::Tween::DelayedCall(container, delay, [this, container, group] {
    // Another reward may have landed during the wait and switched input back on: index 0 lands at
    // 0.1 + 0.3 = 0.4 s, while index 4 starts at 0.5 s.
    Utils::SetInputState(false);
    eng::Tween::Cancel(CanvasLTD);
    group->alpha = 0.0f;
    CanvasLTD = group->TweenAlpha(1.0f, kSpawnTime);

    eng::Transform* t = container->transform();
    // The resting pose is read when the drop starts, not when it was scheduled, so a move of the
    // container during the delay is respected.
    const eng::Vec3 restPosition = t->localPosition;
    const eng::Vec3 restRotation = t->localEulerAngles();
    t->localPosition = restPosition + eng::Vec3(kSpawnOffset, kSpawnOffset, 0.0f);
    t->SetLocalEulerAngles(eng::Vec3(0.0f, 0.0f, -90.0f));
    eng::Tween::MoveLocal(container, restPosition, kSpawnTime).setEase(eng::Ease::OutExpo);
    eng::Tween::RotateLocal(container, restRotation, kSpawnTime).setEase(eng::Ease::OutBack).setOnComplete([this, group] {
      CanvasLTD = {};
      Utils::SetInputState(true);
      group->alpha = 1.0f;
    });
  });
}

void GenericRewardComponent::AnimateCollection() { EnsureCanvasGroup(); }

void GenericRewardComponent::OnDisable() {
  eng::Tween::Cancel(CanvasLTD);
  CanvasLTD = {};
}

void ScRewardComponent::Init(int64_t amount) {
  Amount = amount;
  if (eng::Text* text = AmountText.Get()) text->text = "+" + ConversionUtils::ToAA(Amount, 2);
}

void ScRewardComponent::AnimateCollection() {
  GenericRewardComponent::AnimateCollection();
  Utils::BurstIcons("sc_icon", ScreenPosition(), WalletDisplay(), nullptr, kBurstIcons, kBurstTime, kBurstScale, "");
}

void ScRewardComponent::CollectReward() {
  PlayerData::EarnSC(Amount);
  if (auto* audio = AudioController::Instance()) audio->Play2DAudioClip("coin_earn", true);
}

// Going through Init keeps the label in step with the amount: 50 becomes 100 and the text is
// rebuilt from it.
void ScRewardComponent::DoubleRewards() { Init(Amount * 2); }

void GlyphRewardComponent::Init(std::shared_ptr<const game::GlyphConfig> glyph) {
  GlyphConfig = std::move(glyph);
  if (eng::UiImage* image = Image.Get()) {
    image->sprite = GlyphConfig ? GlyphConfig->Sprite : nullptr;
    image->SetEnabled(image->sprite != nullptr);  // a blank tile rather than a white square
  }
  Refresh();
}

// The dot counts this reward's cards as if they were already added. At level 1 with no stacks, an
// amount of 1 gives 1 >= 2 and no dot; doubled to 2 it gives 2 >= 2 and the dot shows. That is why
// DoubleRewards calls this again.
void GlyphRewardComponent::Refresh() {
  if (eng::Text* text = Stack.Get()) text->text = "+" + std::to_string(amount);
  if (eng::GameObject* dot = Notification.Get())
    dot->SetActive(GlyphConfig && GlyphConfig->GetCurrentStacks() + amount >= GlyphConfig->GetLevel() + 1);
}

void GlyphRewardComponent::AnimateCollection() {
  GenericRewardComponent::AnimateCollection();
  Utils::BurstIcons("icon_card", ScreenPosition(), WalletDisplay(), nullptr, 1, kBurstTime, kBurstScale, "");
}

void GlyphRewardComponent::CollectReward() {
  if (GlyphConfig) GlyphConfig->AddStacks(amount);
}

void GlyphRewardComponent::DoubleRewards() {
  amount *= 2;
  Refresh();
}

}  // namespace game

/*
 * Shows one node of the hero tech tree and handles buying it. Whether a node is bought is not
 * stored here but asked of HeroTechController each time, and its locked state follows from its
 * requirements. A purchase therefore reaches beyond its own node: AttemptPurchase unlocks the
 * tech, then refreshes the nodes that depend on it and the panel's lowest cost. Wallet events keep
 * the affordability dot current while the node is enabled.
 */
#include "game/menus/tech_tree_component.h"

#include <limits>

#include "engine/core/transform.h"
#include "engine/platform/haptics.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/hero_tech_controller.h"
#include "game/core/player_data.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/records.h"
#include "game/data/vfx_config.h"
#include "game/menus/tech_tree_panel.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/conversion_utils.h"
#include "game/worldui/floating_texts.h"

namespace game {

namespace {

void ShowIf(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.Get()) g->SetActive(shown);
}

void Say(const char* key) {
  FloatingTexts::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized(key), TechTreeComponent::kFloatingText);
}

}  // namespace

void TechTreeComponent::Awake() {
  if (eng::Button* button = PurchaseButton.Get()) button->onClick.Add(this, &TechTreeComponent::AttemptPurchase);
}

void TechTreeComponent::OnEnable() {
  if (listening_) return;
  PlayerData::onSCWalletChange.Add(this, &TechTreeComponent::OnWalletChange);
  listening_ = true;
}

void TechTreeComponent::OnDisable() {
  if (listening_) PlayerData::onSCWalletChange.Remove(this, &TechTreeComponent::OnWalletChange);
  listening_ = false;
  if (eng::GameObject* effect = VFX.Get()) effect->SetActive(false);
  VFX = nullptr;
}

void TechTreeComponent::OnDestroy() {
  if (listening_) PlayerData::onSCWalletChange.Remove(this, &TechTreeComponent::OnWalletChange);
  listening_ = false;
}

bool TechTreeComponent::IsActive() const {
  return techData && HeroTechController::Instance().IsTechActive(techData->Id);
}

// One bought requirement is enough, not all of them: a node behind A and B opens with either. No
// requirements means open from the start, but a list holding only empty references stays locked.
bool TechTreeComponent::IsUnlocked() const {
  if (Requirements.empty()) return true;
  for (const eng::Ref<TechTreeComponent>& requirement : Requirements)
    if (const TechTreeComponent* node = requirement.Get(); node && node->IsActive()) return true;
  return false;
}

// A node without data reports 2147483647, so it looks extremely dear and not free.
int64_t TechTreeComponent::GetCost() const {
  return techData ? techData->Cost : std::numeric_limits<int32_t>::max();
}

void TechTreeComponent::Setup(const TechData* data) {
  // Kept as a plain pointer: the node does not own the data, which must outlive its use here.
  techData = data;
  Refresh();
}

void TechTreeComponent::Refresh() {
  const bool bought = IsActive();
  const bool unlocked = IsUnlocked();
  // Exactly one of the three containers is on. Bought wins over the requirements, so a bought node
  // never shows as locked.
  ShowIf(ActiveContainer, bought);
  ShowIf(LockedContainer, !bought && !unlocked);
  ShowIf(AvailableContainer, !bought && unlocked);
  if (!techData) {
    ShowIf(CanAfforNotification, false);
    return;
  }
  if (eng::Text* cost = CostLabel.Get()) cost->text = ConversionUtils::ToAA(techData->Cost, 2);
  // Stays null without a GameConfig; the icon and backing then keep what they had, while cost and
  // skill text are still written.
  const StatData* stat = nullptr;
  if (const GameConfig* config = GameConfig::Instance()) stat = config->GetStatData(techData->Stat);
  // The stat's pictures are painted in their own colours: shown untinted.
  if (eng::UiImage* icon = Icon.Get(); icon && stat && stat->Icon) {
    icon->sprite = stat->Icon;
    icon->color = eng::Color::White();
  }
  if (eng::UiImage* backing = Backing.Get(); backing && stat && stat->BackingRound) {
    backing->sprite = stat->BackingRound;
    backing->color = eng::Color::White();
  }
  if (eng::Text* skill = SkillLabel.Get()) skill->text = HeroStatController::GetDescription(techData->Stat, techData->Value);
  UpdateAffordability(PlayerData::scWallet());
}

void TechTreeComponent::OnWalletChange(int64_t wallet) { UpdateAffordability(wallet); }

// Tests coins alone, with equality counting as enough: a cost of 100 shows the dot at 100 coins
// and hides it at 99.
void TechTreeComponent::UpdateAffordability(int64_t wallet) {
  ShowIf(CanAfforNotification, techData && wallet >= techData->Cost);
}

void TechTreeComponent::AttemptPurchase() {
  // A bought node does nothing, so a second tap on a node just bought is harmless.
  if (IsActive()) return;
  // Asked before the price, so a node that is both locked and too dear names the missing step and
  // not the coins.
  if (!IsUnlocked()) {
    Say(kUnlockPrevious);
    return;
  }
  if (!techData || !PlayerData::HasSC(techData->Cost)) {
    Say(kNotEnoughCoins);
    return;
  }
  const int64_t cost = techData->Cost;
  HeroTechController::Instance().Unlock(techData->Id);
  // An entry the tech tables do not know cannot be bought: it is not charged either, or every
  // tap would take the coins again for nothing.
  if (!IsActive()) return;

  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(kPurchaseSound, true);
  if (VFXConfig* vfx = VFXConfig::Instance())
    if (eng::GameObject* effect = vfx->Spawn(kUnlockVFX, transform()->position())) {
      effect->transform()->SetParent(transform(), true);
      VFX = effect;
    }
  eng::GameObject* self = gameObject();
  eng::Tween::Cancel(self);
  // The node grows for 0.25 s and changes to its bought look only at the peak, together with the
  // haptic pulse, then shrinks back in 0.15 s. Until then it still shows the available look,
  // although the tech is already unlocked.
  eng::Tween::Scale(self, eng::Vec3(1.25f), 0.25f).setEase(eng::Ease::Linear).setOnComplete([this, self] {
    Refresh();
    eng::Haptics::Pulse(eng::HapticPulse::Medium);
    eng::Tween::Scale(self, eng::Vec3(1.0f), 0.15f).setEase(eng::Ease::OutBack);
  });

  TechTreePanel* panel = TechTreePanel::Instance();
  if (panel) {
    for (const eng::Ref<TechTreeComponent>& ref : panel->Components) {
      TechTreeComponent* node = ref.Get();
      // Bought nodes are passed over because their look no longer depends on requirements, and
      // this node because its own refresh waits for the animation.
      if (!node || node == this || node->IsActive()) continue;
      // Only direct followers are looked for. In a chain A, B, C, buying A can open B, but C waits
      // for B itself.
      bool leadsHere = false;
      for (const eng::Ref<TechTreeComponent>& requirement : node->Requirements) leadsHere |= requirement.Get() == this;
      // It was locked until now: this node was the first of its requirements to be bought.
      if (leadsHere) node->Refresh();
    }
    // Runs after the unlock, so the panel works with this node already counted as bought.
    panel->RefreshLowestCost();
  }
  PlayerData::SpendSC(cost);
}

}  // namespace game

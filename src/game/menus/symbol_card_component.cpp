#include "game/menus/symbol_card_component.h"

#include <string>
#include <utility>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/player_data.h"
#include "game/data/data_loader.h"
#include "game/data/vfx_config.h"
#include "game/data/glyph_config.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/conversion_utils.h"
#include "game/worldui/floating_texts.h"

namespace game {

namespace {

void ShowIf(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.Get()) g->SetActive(shown);
}

void SetText(const eng::Ref<eng::Text>& label, std::string text) {
  if (eng::Text* t = label.Get()) t->text = std::move(text);
}

}  // namespace

void SymbolCardComponent::Awake() {
  if (eng::Button* button = UpgradeButton.Get()) button->onClick.Add(this, &SymbolCardComponent::OnUpgrade);
}

// The flag keeps the listener from being added twice and tells OnDisable and OnDestroy whether
// there is one to remove, whichever of them runs first.
void SymbolCardComponent::OnEnable() {
  if (listening_) return;
  PlayerData::onSCWalletChange.Add(this, &SymbolCardComponent::OnWalletChange);
  listening_ = true;
}

void SymbolCardComponent::OnDestroy() {
  if (listening_) PlayerData::onSCWalletChange.Remove(this, &SymbolCardComponent::OnWalletChange);
  listening_ = false;
}

void SymbolCardComponent::OnWalletChange(int64_t wallet) {
  const game::GlyphConfig* glyph = GlyphConfig.get();
  if (!glyph) return;
  // Uses the wallet value passed in. With a threshold of 3 and a cost of 100, 3 cards and 250
  // coins show the dot; 99 coins or 2 cards hide it.
  ShowIf(CanAfforNotif,
         glyph->GetCurrentStacks() >= glyph->GetUpgradeStackThreshold() && wallet >= glyph->GetUpgradeCost());
}

void SymbolCardComponent::OnDisable() {
  if (listening_) PlayerData::onSCWalletChange.Remove(this, &SymbolCardComponent::OnWalletChange);
  listening_ = false;
  // Switched off with the card, so that an effect cut short does not show again when the panel
  // reopens.
  if (eng::GameObject* effect = VFX.Get()) effect->SetActive(false);
  VFX = nullptr;
}

void SymbolCardComponent::Init(std::shared_ptr<const game::GlyphConfig> glyph) {
  GlyphConfig = std::move(glyph);
  Refresh(false);
}

void SymbolCardComponent::Refresh(bool animate) {
  const game::GlyphConfig* glyph = GlyphConfig.get();
  // Without a glyph nothing is touched: the card keeps whatever it showed before.
  if (!glyph) return;
  const int32_t level = glyph->GetLevel();
  const int32_t stacks = glyph->GetCurrentStacks();
  const int32_t threshold = glyph->GetUpgradeStackThreshold();
  const int64_t cost = glyph->GetUpgradeCost();

  if (eng::UiImage* icon = Icon.Get()) {
    icon->sprite = glyph->Sprite;
    icon->SetEnabled(glyph->Sprite != nullptr);
  }
  // The glyph's own name in the player's language; a glyph without one shows its id.
  std::string name;
  if (!DataLoader::Instance().TryGetLocalized(kNamePrefix + glyph->Id, name)) name = glyph->Name();
  SetText(Name, name);
  SetText(CurrentDamage, std::to_string(glyph->GetRealDamage()));
  SetText(StackCount, std::to_string(stacks) + "/" + std::to_string(threshold));
  // 2 of 5 cards fill 0.4 of the bar. A threshold of zero gives an empty bar instead of a division
  // by zero.
  if (eng::UiImage* bar = ProgressBar.Get())
    bar->fillAmount = threshold > 0 ? static_cast<float>(stacks) / static_cast<float>(threshold) : 0.0f;
  // Levels count from 0 inside and from 1 on screen, so an untouched glyph reads as level 1.
  SetText(Level, DataLoader::Instance().GetLocalized(kLevelFormat, {level + 1}));
  SetText(UpgradeCost, ConversionUtils::ToAA(cost, 2));

  // The level is asked as well because an upgrade takes cards: a glyph at level 1 with 0 stacks
  // must not fall back to undiscovered.
  const bool discovered = stacks > 0 || level > 0;
  ShowIf(UndiscoveredState, !discovered);
  ShowIf(DiscoveredState, discovered);
  const bool ready = stacks >= threshold;
  ShowIf(ProgressBarContainer, !ready);
  ShowIf(UpgradeState, ready);
  ShowIf(CanAfforNotif, ready && PlayerData::HasSC(cost));

  if (discovered && animate) {
    // The pops run one after another: the whole card at once, the level at 0.3 s and the damage at
    // 0.6 s.
    Animate(gameObject(), 0.0f, 1.1f);
    if (eng::Text* label = Level.Get()) Animate(label->gameObject(), 0.3f, 1.5f);
    if (eng::Text* label = CurrentDamage.Get()) Animate(label->gameObject(), 0.6f, 1.5f);
  }
}

void SymbolCardComponent::OnUpgrade() {
  const game::GlyphConfig* glyph = GlyphConfig.get();
  if (!glyph) return;
  // Upgrade() takes the cards without asking; the button should only be reachable with all of
  // them in, but a card must never level up on coins alone.
  if (glyph->GetCurrentStacks() < glyph->GetUpgradeStackThreshold()) return;
  // Read before Upgrade(), so that the price charged is the very one checked here, whatever the
  // next level costs.
  const int64_t cost = glyph->GetUpgradeCost();
  if (!PlayerData::HasSC(cost)) {
    FloatingTexts::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized(kNotEnoughCoins), kFloatingText);
    return;
  }
  glyph->Upgrade();
  PlayerData::SpendSC(cost);

  if (AudioController* audio = AudioController::Instance()) audio->Play2DAudioClip(kUpgradeSound, true);
  if (eng::Text* label = CurrentDamage.Get())
    if (VFXConfig* vfx = VFXConfig::Instance())
      if (eng::GameObject* effect = vfx->Spawn(kUnlockVFX, label->transform()->position())) {
        effect->transform()->SetParent(label->transform(), true);
        VFX = effect;
      }
  // Comes after the spending, so that the dot is judged by the coins that are left.
  Refresh(true);
}

// With a delay of 0.3 the object grows from 0.3 to 0.5 s, holds, and shrinks from 0.9 to 1.1 s.
// Cancelling and resetting to scale 1 first keeps a pop that was cut short from leaving it
// enlarged. The reset also means that an object with another resting scale would end at 1.
void SymbolCardComponent::Animate(eng::GameObject* animate, float delay, float scale) {
  if (!animate) return;
  eng::Tween::Cancel(animate);
  animate->transform()->localScale = eng::Vec3(1.0f);
  eng::Tween::Scale(animate, eng::Vec3(scale), 0.2f).setDelay(delay).setEase(eng::Ease::OutBack);
  eng::Tween::Scale(animate, eng::Vec3(1.0f), 0.2f).setDelay(delay + 0.6f).setEase(eng::Ease::Linear);
}

}  // namespace game

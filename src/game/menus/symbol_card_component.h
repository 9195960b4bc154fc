// SymbolCardComponent: one glyph's card on the glyph-card panel: its picture, name, damage and
// level, the cards collected towards the next level, and the upgrade, offered once enough cards
// are in and paid in coins.
//
// Looks: undiscovered (never collected nor upgraded) or discovered; within discovered, the
// progress bar while cards are missing, or the upgrade button once they are all in (with a dot
// when the wallet covers the cost).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

namespace game {

class GlyphConfig;

class SymbolCardComponent : public eng::Component {
 public:
  static constexpr const char* kLevelFormat = "LEVEL {0}";
  static constexpr const char* kNotEnoughCoins = "Not enough coins";
  static constexpr const char* kFloatingText = "floating_text";
  static constexpr const char* kNamePrefix = "Glyph.";  // + the glyph's id: its shown name
  static constexpr const char* kUpgradeSound = "wave_win";
  static constexpr const char* kUnlockVFX = "ui_unlock";

  // Designer-set.
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::Text> Name;
  eng::Ref<eng::Text> CurrentDamage;
  eng::Ref<eng::Text> UpgradeCost;
  eng::Ref<eng::Text> StackCount;
  eng::Ref<eng::Text> Level;
  // Lives inside UpgradeState, so it can only be pressed while the card offers the upgrade.
  eng::Ref<eng::Button> UpgradeButton;
  eng::Ref<eng::UiImage> ProgressBar;
  eng::Ref<eng::GameObject> UndiscoveredState;
  eng::Ref<eng::GameObject> DiscoveredState;
  eng::Ref<eng::GameObject> UpgradeState;
  eng::Ref<eng::GameObject> ProgressBarContainer;
  eng::Ref<eng::GameObject> CanAfforNotif;

  // The glyph shown; the definitions live as long as the configuration.
  std::shared_ptr<const game::GlyphConfig> GlyphConfig;
  // Run time: the last unlock effect.
  eng::Ref<eng::GameObject> VFX;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Init(std::shared_ptr<const game::GlyphConfig> glyph);
  void Refresh(bool animate);
  void OnUpgrade();
  // While shown, the dot follows the wallet: an upgrade bought on one card can leave another
  // unaffordable.
  void OnWalletChange(int64_t wallet);
  // Pops `animate` up to `scale` after `delay` and back 0.6 s later.
  static void Animate(eng::GameObject* animate, float delay, float scale);

 private:
  bool listening_ = false;
};

}  // namespace game

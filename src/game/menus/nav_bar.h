// NavBar: the menu's bottom bar. Play starts the furthest level unlocked; the island button
// (shown after a few levels) leads to the base world; the glyph-card and
// tech-tree buttons open their panels once the player has come far enough, each with a dot while
// something there can be bought, and Play carries a dot of its own when neither shows. After a
// victory that paid glyph cards, three card icons fly into the glyph button.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class NavBar : public eng::Component {
 public:
  static constexpr const char* kCardIcon = "icon_card";
  static constexpr int kFlyingCards = 3;
  static constexpr float kCardFlightTime = 1.0f;
  static constexpr float kCardScale = 2.0f;

  // Designer-set.
  eng::Ref<eng::Button> PlayButton;
  eng::Ref<eng::Button> GlyphUpgradeButton;
  eng::Ref<eng::Button> HeroTechTreeButton;
  eng::Ref<eng::GameObject> GlyphUpgradeNotif;
  eng::Ref<eng::GameObject> HeroTechTreeNotif;
  eng::Ref<eng::GameObject> PlayNotif;
  // Leads to the base world, from GameConfig.UnlockBaseWorldAt on.
  eng::Ref<eng::Button> BaseWorldButton;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The level index cannot change in the menu, so the buttons are decided once, at creation.
  void UpdateButtonUnlock();
  void UpdateNotifs();
  void OnWalletChange(int64_t scWallet);

  void OnPlay();
  void OnGlyphUpgrade();
  void OnHeroTechUpgrade();
  void OnBaseWorld();

 private:
  bool leaving_ = false;
};

}  // namespace game

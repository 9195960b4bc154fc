// SkillChoicePanel: before every wave but the first, a row of cards each offering a temporary
// boost to one hero stat. The player takes one; it is added to the hero's temporary buffs for the
// rest of the level, the cards fly away and the panel closes, and the next wave spawns. Each card
// shows as stars how often its stat was taken in this level.
//
// The offers name distinct stats: each card draws uniformly from the drops whose stat no earlier
// card offers, so a stat with more drops comes up more often.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "game/data/config_records.h"
#include "game/core/player_choices.h"
#include "game/data/hero_stat.h"
#include "game/presentation/game_panel_controller.h"

namespace game {

class SkillChoiceComponent;

class SkillChoicePanel : public GamePanelController<SkillChoicePanel>, public PlayerChoices {
 public:
  static constexpr float kCloseDelayWithoutCard = 1.0f;

  // Designer-set: the cards, laid out in the panel; one offer per card.
  std::vector<eng::Ref<SkillChoiceComponent>> SkillChoiceComponents;
  // How often each stat was taken while this panel lived (one level).
  std::map<HeroStat, int> ChoosenSkills;

  // Up to `count` drops of distinct stats, in drawing order. Fewer when the drops run out of
  // stats: a list too short for the cards is refused by the data check, and at run time the
  // cards left over stay hidden.
  static std::vector<const SkillChoiceDrop*> DrawOffers(const std::vector<SkillChoiceDrop>& drops, size_t count,
                                                        eng::Rng& rng);

  // A card was tapped. Only the first take of a display counts: a second tap while the cards fly
  // away takes nothing.
  void OnTake(SkillChoiceComponent* card);
  // A card may still be taken in this display.
  bool CanTake() const { return IsDisplayed() && !taken_; }

  // Any card is as good as another to take.
  int ChoiceImportance() const override { return kSkillChoice; }
  bool OffersChoices() const override { return IsOpen() && CanTake(); }
  void AppendChoices(std::vector<PlayerChoice>& out) const override;

 protected:
  void InitPanel() override;
  void DisplayInternal() override;
  void CloseInternal() override;

 private:
  bool taken_ = false;
  eng::TweenHandle closeCall_;
};

}  // namespace game

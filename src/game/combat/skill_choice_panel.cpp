#include "game/combat/skill_choice_panel.h"

#include "engine/core/game_object.h"
#include "game/combat/hero_stat_controller.h"
#include "game/combat/level_screens.h"
#include "game/combat/skill_choice_component.h"
#include "game/data/game_config.h"
#include "game/presentation/utils.h"

namespace game {

// With two drops for stat A, one for B and two cards, the first card offers A in two cases of
// three. Both A drops then leave the candidates, and the second card must offer B. The returned
// pointers lead into drops and hold only while that vector is unchanged.
std::vector<const SkillChoiceDrop*> SkillChoicePanel::DrawOffers(const std::vector<SkillChoiceDrop>& drops, size_t count,
                                                                 eng::Rng& rng) {
  std::vector<const SkillChoiceDrop*> offers;
  std::vector<const SkillChoiceDrop*> candidates;
  offers.reserve(count);
  candidates.reserve(drops.size());
  while (offers.size() < count) {
    candidates.clear();
    for (const SkillChoiceDrop& drop : drops) {
      bool offered = false;
      for (const SkillChoiceDrop* o : offers) offered = offered || o->HeroStat == drop.HeroStat;
      if (!offered) candidates.push_back(&drop);
    }
    if (candidates.empty()) break;
    // The result is used as an index, so this relies on Range leaving out its upper bound.
    offers.push_back(candidates[static_cast<size_t>(rng.Range(0, static_cast<int>(candidates.size())))]);
  }
  return offers;
}

void SkillChoicePanel::InitPanel() { LevelScreens::Register(LevelScreen::SkillChoice, this, this); }

void SkillChoicePanel::DisplayInternal() {
  taken_ = false;
  eng::Tween::Cancel(closeCall_);
  static const std::vector<SkillChoiceDrop> kNoDrops;
  const std::vector<SkillChoiceDrop>& drops = GameConfig ? GameConfig->SkillChoiceDrops : kNoDrops;
  const std::vector<const SkillChoiceDrop*> offers = DrawOffers(drops, SkillChoiceComponents.size(), eng::Random::rng());

  for (size_t i = 0; i < SkillChoiceComponents.size(); ++i) {
    SkillChoiceComponent* card = SkillChoiceComponents[i].Get();
    if (!card) continue;
    const bool offered = i < offers.size();
    card->gameObject()->SetActive(offered);
    if (!offered) continue;
    // Looked up with find, so that merely offering a stat adds no entry to the counts.
    auto it = ChoosenSkills.find(offers[i]->HeroStat);
    card->Init(*offers[i], it == ChoosenSkills.end() ? 0 : it->second);
    card->AnimateDisplay(static_cast<int>(i));
  }
  // Nothing to choose from would hold the wave back for good: close again at once.
  if (offers.empty()) closeCall_ = eng::Tween::DelayedCall(gameObject(), 0.0f, [this] { Close(); });
}

void SkillChoicePanel::OnTake(SkillChoiceComponent* card) {
  if (!CanTake() || !card) return;
  // Set before the animations start: the cards dropping away turn input on again after 0.3 s, well
  // before the close at 1.1 s, and only this flag then stops a second take.
  taken_ = true;
  float closeDelay = kCloseDelayWithoutCard;
  for (const eng::Ref<SkillChoiceComponent>& ref : SkillChoiceComponents) {
    SkillChoiceComponent* c = ref.Get();
    if (!c || !c->gameObject()->activeSelf()) continue;
    if (c == card)
      closeDelay = c->AnimateSelection();
    else
      c->AnimateDeselection();
  }
  const HeroStat stat = card->SkillChoiceDrop.HeroStat;
  // The boost and the count are recorded at the tap, so they do not depend on the animations
  // running to their end.
  HeroStatController::Instance().AddTempBuff(stat, card->SkillChoiceDrop.BoostValue);
  ChoosenSkills[stat] += 1;
  Utils::SetInputState(false);
  closeCall_ = eng::Tween::DelayedCall(gameObject(), closeDelay, [this] { Close(); });
}

void SkillChoicePanel::CloseInternal() {
  // If the panel is closed by other means, a pending call left alive could close the next display.
  eng::Tween::Cancel(closeCall_);
  Utils::SetInputState(true);
}

void SkillChoicePanel::AppendChoices(std::vector<PlayerChoice>& out) const {
  for (const auto& card : SkillChoiceComponents)
    if (card) out.push_back({PlayerChoice::Kind::Take, card->TakeButton.Get()});
}

}  // namespace game

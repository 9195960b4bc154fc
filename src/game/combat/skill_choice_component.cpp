#include "game/combat/skill_choice_component.h"

#include "engine/core/transform.h"
#include "game/combat/skill_choice_panel.h"
#include "game/data/data_loader.h"
#include "game/data/game_config.h"
#include "game/data/hero_stat.h"
#include "game/presentation/audio_controller.h"
#include "game/presentation/utils.h"

namespace game {

void SkillChoiceComponent::Awake() {
  if (eng::Button* button = TakeButton.Get()) button->onClick.Add(this, &SkillChoiceComponent::OnTake);
  EnsureCanvasGroup();
}

// The panel deals the cards while its container is still hidden, before the cards have woken.
eng::CanvasGroup* SkillChoiceComponent::EnsureCanvasGroup() {
  if (eng::CanvasGroup* group = CanvasGroup.Get()) return group;
  eng::CanvasGroup* group = GetComponent<eng::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<eng::CanvasGroup>();
  CanvasGroup = group;
  return group;
}

void SkillChoiceComponent::OnDisable() {
  eng::Tween::Cancel(CanvasLTD);
  CanvasLTD = {};
  eng::Tween::Cancel(gameObject());
  // A card hidden mid-flight would come back displaced.
  ReturnToRest();
  dealing_ = false;
}

void SkillChoiceComponent::NoteRest() {
  if (moved_) return;
  restPosition_ = transform()->localPosition;
  restRotation_ = transform()->localRotation;
}

void SkillChoiceComponent::ReturnToRest() {
  if (moved_) {
    transform()->localPosition = restPosition_;
    transform()->localRotation = restRotation_;
  }
  moved_ = false;
}

// The offer is copied into the card, and the panel reads the copy when the card is taken.
void SkillChoiceComponent::Init(const game::SkillChoiceDrop& drop, int starCount) {
  SkillChoiceDrop = drop;
  const GameConfig* config = GameConfig::Instance();
  StatData = config ? config->GetStatData(drop.HeroStat) : nullptr;
  const DataLoader& texts = DataLoader::Instance();
  // The stat's own name stands in for a stat the configuration does not present.
  const std::string name = StatData ? StatData->Name : std::string(HeroStatName(drop.HeroStat));
  if (eng::Text* title = Title.Get()) title->text = texts.GetLocalized(name);
  if (eng::UiImage* icon = Icon.Get()) icon->sprite = StatData ? StatData->Icon : nullptr;
  if (eng::UiImage* backing = Backing.Get()) backing->sprite = StatData ? StatData->Backing : nullptr;
  if (eng::Text* description = Description.Get()) {
    // Truncated, as designers expect "+15%" from 0.15 (the values are chosen to survive the float).
    const int percent = static_cast<int>(drop.BoostValue * 100.0f);
    const std::string what = StatData ? texts.GetLocalized(StatData->Description) : std::string();
    description->text = texts.GetLocalized(kDescriptionFormat, {percent, what});
  }
  stars = starCount;
  ShowStars();
}

void SkillChoiceComponent::ShowStars() {
  // With stars at 2, the entries 0 and 1 are shown and the rest hidden; a count above the number
  // of entries shows them all.
  for (size_t i = 0; i < Stars.size(); ++i)
    if (eng::GameObject* star = Stars[i].Get()) star->SetActive(static_cast<int>(i) < stars);
}

void SkillChoiceComponent::OnTake() {
  SkillChoicePanel* panel = SkillChoicePanel::Instance();
  // The panel makes the same check, but it has to come before the star is added, or an ignored tap
  // would still light one.
  if (dealing_ || !panel || !panel->CanTake()) return;
  stars += 1;
  ShowStars();
  panel->OnTake(this);
}

void SkillChoiceComponent::AnimateDisplay(int delayIndex) {
  eng::GameObject* card = gameObject();
  eng::Tween::Cancel(card);
  ReturnToRest();
  Utils::SetInputState(false);
  dealing_ = true;
  EnsureCanvasGroup()->alpha = 0.0f;

  const float delay = static_cast<float>(delayIndex + 1) * kDealStagger;
  eng::Tween::DelayedCall(card, delay, [this, card] {
    Utils::SetInputState(false);
    if (auto* audio = AudioController::Instance()) audio->Play2DAudioClip(kDealSound, true);
    eng::Tween::Cancel(CanvasLTD);
    eng::CanvasGroup* group = CanvasGroup.Get();
    if (group) CanvasLTD = group->TweenAlpha(1.0f, kDealTime);

    eng::Transform* t = transform();
    NoteRest();
    moved_ = true;
    t->localPosition = restPosition_ + eng::Vec3(200.0f, 200.0f, 0.0f);
    t->SetLocalEulerAngles(eng::Vec3(0.0f, 0.0f, -90.0f));
    eng::Tween::MoveLocal(card, restPosition_, kDealTime).setEase(eng::Ease::OutExpo);
    eng::Tween::RotateLocal(card, eng::QuatToEuler(restRotation_), kDealTime).setEase(eng::Ease::OutBack).setOnComplete([this] {
      CanvasLTD = {};
      moved_ = false;
      dealing_ = false;
      Utils::SetInputState(true);
      if (eng::CanvasGroup* g = CanvasGroup.Get()) g->alpha = 1.0f;
    });
  });
}

void SkillChoiceComponent::AnimateAway(float dy, float time) {
  eng::GameObject* card = gameObject();
  Utils::SetInputState(false);
  eng::Tween::Cancel(card);
  NoteRest();
  moved_ = true;
  eng::CanvasGroup* group = EnsureCanvasGroup();
  group->alpha = 1.0f;
  eng::Tween::MoveLocal(card, restPosition_ + eng::Vec3(0.0f, dy, 0.0f), time).setEase(eng::Ease::OutExpo);
  eng::Tween::Cancel(CanvasLTD);
  CanvasLTD = group->TweenAlpha(0.0f, time).setEase(eng::Ease::InOutCirc).setOnComplete([this] {
    CanvasLTD = {};
    ReturnToRest();
    Utils::SetInputState(true);
  });
}

float SkillChoiceComponent::AnimateSelection() {
  // The flight lasts 1.0 s and the panel closes after 1.1 s, so the animation is over by then.
  AnimateAway(100.0f, kSelectionTime);
  return kCloseDelay;
}

void SkillChoiceComponent::AnimateDeselection() { AnimateAway(-150.0f, kDeselectionTime); }

}  // namespace game

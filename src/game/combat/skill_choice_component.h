// SkillChoiceComponent: one card of the skill choice. It shows one offer (the stat's name, icon
// and backing, "+15% health", the stars of earlier takes), deals itself in with a flip, and flies
// up when taken or drops away when another card is.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/config_records.h"

namespace game {

class SkillChoiceComponent : public eng::Component {
 public:
  static constexpr const char* kDealSound = "page_flip";
  static constexpr const char* kDescriptionFormat = "+{0}% {1}";
  static constexpr float kDealStagger = 0.3f / 3.0f;
  static constexpr float kDealTime = 0.3f;
  static constexpr float kSelectionTime = 1.0f;
  static constexpr float kDeselectionTime = 0.3f;
  // The panel closes this long after a take.
  static constexpr float kCloseDelay = 1.1f;

  // Designer-set.
  eng::Ref<eng::Button> TakeButton;
  eng::Ref<eng::Text> Title;
  eng::Ref<eng::Text> Description;
  eng::Ref<eng::UiImage> Icon;
  eng::Ref<eng::UiImage> Backing;
  std::vector<eng::Ref<eng::GameObject>> Stars;

  game::SkillChoiceDrop SkillChoiceDrop;
  // The stat's presentation; null when the configuration has none for it.
  const game::StatData* StatData = nullptr;
  eng::Ref<eng::CanvasGroup> CanvasGroup;
  eng::TweenHandle CanvasLTD;
  int stars = 0;

  void Awake() override;
  void OnDisable() override;

  void Init(const game::SkillChoiceDrop& drop, int stars);
  // Ignored while the card is still dealing in, and once the display's one take is made.
  void OnTake();

  // Deals the card in (delayIndex + 1) x 0.1 s from now.
  void AnimateDisplay(int delayIndex);
  // Flies up and fades; returns the seconds after which the panel closes.
  float AnimateSelection();
  void AnimateDeselection();

 private:
  void ShowStars();
  eng::CanvasGroup* EnsureCanvasGroup();
  void AnimateAway(float dy, float time);
  // Notes where the card rests, unless an animation has already taken it away from there.
  void NoteRest();
  // Puts the card back where it rests, upright as it was.
  void ReturnToRest();
  // The card's place and turn at rest: a take can cut the deal's swing short, and the card must
  // not be dealt from that tilt at the next offer.
  eng::Vec3 restPosition_{0.0f};
  eng::Quat restRotation_ = eng::QuatIdentity();
  bool moved_ = false;    // away from its rest by an animation still running
  bool dealing_ = false;  // entering: not to be taken until it has landed
};

}  // namespace game

#include "game/baseui/hp_bar_context_ui.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/ui_image.h"
#include "game/combat/hp_controller.h"

namespace game {

void HPBarContextUI::Awake() {
  if (const eng::UiImage* fill = Fill.Get()) startColor = fill->color;
}

void HPBarContextUI::Setup(eng::GameObject* attachedObject, eng::GameObject* pivotObject, const ContextUIMap& entry) {
  ContextUI::Setup(attachedObject, pivotObject, entry);
  HPController = attachedObject ? attachedObject->GetComponent<game::HPController>() : nullptr;
  warnedNoHealth_ = false;
  currentHP = HPController ? HPController->GetCurrentMaxHP() : 0;
  if (eng::UiImage* fill = Fill.Get()) {
    fill->fillAmount = 1.0f;
    fill->color = startColor;
  }
  if (eng::UiImage* back = FillBack.Get()) back->fillAmount = 1.0f;
}

void HPBarContextUI::SetShown(bool shown) {
  eng::GameObject* container = Container.Get();
  if (!container || container->activeSelf() == shown) return;
  container->SetActive(shown);
  if (shown) UpdatePositioning();
}

void HPBarContextUI::UpdateContextUI() {
  ContextUI::UpdateContextUI();
  if (!IsAttached()) return;  // destroyed with its character just now
  const game::HPController* hp = HPController.Get();
  if (!hp) {
    // A bar on something without health (a group's centre): nothing to show.
    SetShown(false);
    if (!warnedNoHealth_) eng::Log::Warning("HPBarContextUI: '" + attached->name + "' has no HPController", this);
    warnedNoHealth_ = true;
    return;
  }
  const float fraction = hp->GetHPPerc();
  bool shown = !hp->IsDead();
  if (ShownWhenNotFull) shown = shown && fraction < 1.0f - std::numeric_limits<float>::epsilon();
  SetShown(shown);
  if (!shown) return;

  eng::UiImage* fill = Fill.Get();
  const int hpNow = hp->GetCurrentHP();
  if (hpNow < currentHP && fill) fill->color = HitColor;
  // Healing moves the mark up without a flash, so the next hit below it flashes again.
  currentHP = hpNow;
  const float dt = eng::Time::deltaTime;
  if (fill) {
    fill->fillAmount = fraction;
    fill->color = eng::LerpColor(fill->color, startColor, std::clamp(kColorEasePerSecond * dt, 0.0f, 1.0f));
  }
  if (eng::UiImage* back = FillBack.Get())
    back->fillAmount += (fraction + kBackLead - back->fillAmount) * std::clamp(kBackEasePerSecond * dt, 0.0f, 1.0f);
}

}  // namespace game

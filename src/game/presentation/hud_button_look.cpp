#include "game/presentation/hud_button_look.h"

#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "game/core/scene_cache.h"

namespace game {

void HudButtonLook::Update() {
  const eng::EventSystem* events = eng::EventSystem::current();
  const bool inputOn = !events || events->isActiveAndEnabled();
  const double now = eng::Time::unscaledTime;
  if (inputOn) inputOffSince_ = -1.0;
  else if (inputOffSince_ < 0.0) inputOffSince_ = now;

  State next = State::Shown;
  if (HideWhilePanelsOpen && SceneCache::Instance().IsAnyPanelOpen()) next = State::Hidden;
  else if (!inputOn && now - inputOffSince_ >= static_cast<double>(DimDelay)) next = State::Dimmed;
  if (next != state_) Apply(next);
}

void HudButtonLook::Apply(State state) {
  state_ = state;
  eng::CanvasGroup* g = group.Get();
  if (!g) return;
  g->alpha = state == State::Shown ? 1.0f : state == State::Dimmed ? DimmedAlpha : 0.0f;
  g->interactable = state == State::Shown;
  g->blocksRaycasts = state != State::Hidden;
}

}  // namespace game

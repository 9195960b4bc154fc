#include "game/economy/tap_and_hold_button.h"

#include "engine/core/time.h"
#include "game/data/game_config.h"

namespace game {

void TapAndHoldButton::Awake() {
  Button::Awake();
  if (const GameConfig* config = GameConfig::Instance()) {
    // A delay of 0 would click every frame; keep the default then.
    if (config->TapAndHoldDelay > 0.0f) delay_ = config->TapAndHoldDelay;
  }
}

void TapAndHoldButton::OnEnable() {
  Button::OnEnable();
  ShowState(IsInteractable() ? eng::SelectionState::Normal : eng::SelectionState::Disabled);
}

void TapAndHoldButton::OnDisable() {
  Button::OnDisable();
  isPressed_ = false;
  transitionToNormalNextFrame_ = false;
}

void TapAndHoldButton::OnPointerDown(eng::PointerEventData& e) {
  Button::OnPointerDown(e);
  if (!IsInteractable()) return;
  isPressed_ = true;
  transitionToNormalNextFrame_ = false;
  tapHoldPressTimer_ = kFlashTime;
  tapHoldTimer_ = delay_;
  ShowState(eng::SelectionState::Pressed);
}

void TapAndHoldButton::OnPointerUp(eng::PointerEventData& e) {
  Button::OnPointerUp(e);
  if (!IsInteractable()) return;
  isPressed_ = false;
  ShowState(eng::SelectionState::Normal);
}

void TapAndHoldButton::Update() {
  if (!IsInteractable()) {
    isPressed_ = false;
    transitionToNormalNextFrame_ = false;
    ShowState(eng::SelectionState::Disabled);
    return;
  }
  if (!isPressed_) return;
  const float dt = eng::Time::deltaTime;
  if (tapHoldTimer_ > 0.0f) {
    tapHoldTimer_ -= dt;
    tapHoldPressTimer_ -= dt;
    if (tapHoldPressTimer_ < 0.0f) ShowState(eng::SelectionState::Pressed);
  }
  if (tapHoldTimer_ < 0.0f) {
    transitionToNormalNextFrame_ = true;
    tapHoldTimer_ = delay_;
    onClick.Invoke();
  }
  if (transitionToNormalNextFrame_) {
    transitionToNormalNextFrame_ = false;
    tapHoldPressTimer_ = kFlashTime;
    ShowState(eng::SelectionState::Normal);
  }
}

void TapAndHoldButton::ShowState(eng::SelectionState state) {
  if (state == shownState_) return;
  shownState_ = state;
  DoStateTransition(state);
}

}  // namespace game

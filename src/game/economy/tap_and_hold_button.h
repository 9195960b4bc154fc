// TapAndHoldButton: a button that keeps clicking while it is held, every GameConfig.TapAndHoldDelay
// seconds (an upgrade paid in steps, say), each repeat shown as a short release flash; the release
// clicks once more like any button, so a brief tap clicks exactly once.
#pragma once

#include "engine/ui/button.h"

namespace game {

class TapAndHoldButton : public eng::Button {
 public:
  static constexpr float kFlashTime = 0.1f;

  bool isPressed() const { return isPressed_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(eng::PointerEventData& e) override;
  void OnPointerUp(eng::PointerEventData& e) override;

 private:
  // Shows a state once; the flash and the disabled look are set from Update every frame.
  void ShowState(eng::SelectionState state);

  eng::SelectionState shownState_ = eng::SelectionState::Normal;
  bool isPressed_ = false;
  bool transitionToNormalNextFrame_ = false;
  float tapHoldTimer_ = 0.0f;
  float tapHoldPressTimer_ = 0.0f;
  float delay_ = 0.15f;
};

}  // namespace game

// HudButtonLook: keeps a HUD button (the settings gear, the level's menu button) honest about
// whether a tap would reach it. While the global input switch is off (a wave scrolling in, a
// panel on its way) it shows dimmed, as a disabled button does; with HideWhilePanelsOpen it
// also vanishes while a full-screen panel is open, over which it would otherwise float.
// A switch-off shorter than DimDelay (a reward dropping in) does not flicker it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"

namespace game {

class HudButtonLook : public eng::Component {
 public:
  enum class State { Shown, Dimmed, Hidden };

  // Designer-set.
  eng::Ref<eng::CanvasGroup> group;
  bool HideWhilePanelsOpen = false;
  float DimmedAlpha = 0.4f;
  float DimDelay = 0.15f;  // seconds of real time

  void Update() override;
  State state() const { return state_; }

 private:
  void Apply(State state);

  State state_ = State::Shown;
  double inputOffSince_ = -1.0;
};

}  // namespace game

// JoystickHUD: the floating joystick on the base world's HUD. The ring rests at its place near
// the bottom of the screen while the player may steer; wherever a finger goes down and drags, the
// ring jumps under the touch-down point and the knob sits a third of the ring's width out towards
// the drag, however far the finger has gone (there is no analogue speed). The knob is the ring's
// child, so hiding the ring hides both.
#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/component_singleton.h"

namespace eng {
class CanvasGroup;
class RectTransform;
}  // namespace eng

namespace game {

class JoystickHUD : public ComponentSingleton<JoystickHUD> {
 public:
  // Designer-set.
  eng::Ref<eng::RectTransform> OuterCircle;
  eng::Ref<eng::RectTransform> InnerCircle;
  // Optional: dims the joystick while it rests, so it reads as a hint rather than a control.
  eng::Ref<eng::CanvasGroup> Group;
  float RestingAlpha = 0.45f;

  // The ring's resting place, taken at the first frame (its anchored position).
  eng::Vec3 startPos{0.0f};
  bool init = false;

  void SetState(bool active);
  void SetDefault();
  // startPos: the touch-down point in screen pixels; delta: the finger's offset from it.
  void Use(const eng::Vec3& startPos, const eng::Vec3& delta);

  void Start() override;
};

}  // namespace game

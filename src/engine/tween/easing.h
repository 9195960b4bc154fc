// The standard (Penner) easing curves. Every curve maps 0 to 0 and 1 to 1 exactly; the back
// curves overshoot with s = 1.70158 and values are never clamped.
#pragma once

namespace eng {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
};

inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

}  // namespace eng

// CanvasGroup: opacity, interactivity and raycast blocking for a whole sub-tree.
// Alphas multiply down the tree (each group's alpha is shown clamped to [0, 1], but the value
// set is kept, so 1.3 reads back as 1.3); interactable = false disables every Selectable below;
// blocksRaycasts = false makes the graphics below invisible to pointers (they do not block
// either). A group with ignoreParentGroups starts afresh from itself. A group can also swallow
// presses for a moment without changing any look (GuardPresses).
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace eng {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
  // Until this unscaled time a press that lands on anything below is swallowed (see
  // EventSystem): a screen that has just appeared ignores the touch that was meant for what it
  // covered. The looks of its buttons do not change.
  double ignorePressesUntil = 0.0;
  bool GuardsPresses() const;
  // Swallows presses for the next `seconds` of real time.
  void GuardPresses(float seconds);
  // Some enabled group at `go` or above guards its presses now.
  static bool PressesGuardedAt(const GameObject* go);

  void Awake() override;
  void OnDestroy() override;

  // A tween of this group's alpha, owned by the group's object (Tween::Cancel(object) stops it).
  TweenHandle TweenAlpha(float to, float time = kDefaultTweenTime);
};

}  // namespace eng

#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void CanvasGroup::Awake() {
  if (RectTransform* rt = RectOf(this)) rt->parts().group = this;
}

void CanvasGroup::OnDestroy() {
  // A group awoken later takes over the slot, so only the current holder clears it.
  if (RectTransform* rt = RectOf(this); rt && rt->parts().group == this) rt->parts().group = nullptr;
}

bool CanvasGroup::GuardsPresses() const { return Time::unscaledTime < ignorePressesUntil; }

void CanvasGroup::GuardPresses(float seconds) { ignorePressesUntil = Time::unscaledTime + static_cast<double>(seconds); }

bool CanvasGroup::PressesGuardedAt(const GameObject* go) {
  if (!go) return false;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    auto* rt = dynamic_cast<const RectTransform*>(t);
    if (!rt) continue;
    const CanvasGroup* g = rt->parts().group;
    if (g && g->enabled() && g->GuardsPresses()) return true;
  }
  return false;
}

TweenHandle CanvasGroup::TweenAlpha(float to, float time) {
  return Tween::Property(
      gameObject(), this, [](Component* c) { return static_cast<CanvasGroup*>(c)->alpha; },
      [](Component* c, float v) { static_cast<CanvasGroup*>(c)->alpha = v; }, to, time);
}

}  // namespace eng

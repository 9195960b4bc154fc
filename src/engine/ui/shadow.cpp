/*
 * Each effect enters itself in its element's parts on Awake and leaves on OnDestroy.
 */
#include "engine/ui/shadow.h"

#include "engine/ui/rect_transform.h"

namespace eng {

void Shadow::Awake() {
  if (RectTransform* rt = RectOf(this)) rt->parts().shadow = this;
}

void Shadow::OnDestroy() {
  // The comparison keeps a newer shadow registered when an older one is destroyed.
  if (RectTransform* rt = RectOf(this); rt && rt->parts().shadow == this) rt->parts().shadow = nullptr;
}

void Outline::Awake() {
  if (RectTransform* rt = RectOf(this)) rt->parts().outline = this;
}

void Outline::OnDestroy() {
  if (RectTransform* rt = RectOf(this); rt && rt->parts().outline == this) rt->parts().outline = nullptr;
}

}  // namespace eng

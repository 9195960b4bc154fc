/*
 * Registers the mask in its RectTransform's parts slot; the last one awoken holds it, and only the
 * holder clears it.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/rect_transform.h"

namespace eng {

void RectMask2D::Awake() {
  if (RectTransform* rt = RectOf(this)) rt->parts().mask = this;
}

void RectMask2D::OnDestroy() {
  if (RectTransform* rt = RectOf(this); rt && rt->parts().mask == this) rt->parts().mask = nullptr;
}

}  // namespace eng

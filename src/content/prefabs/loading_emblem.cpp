/*
 * Adds a fixed-size emblem low on whatever UI parent it is given, without taking taps.
 */
#include "content/prefabs/loading_emblem.h"

#include "content/ui/art.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"

namespace content {

void AddLoadingEmblem(eng::Transform* parent) {
  eng::UiImage* emblem = eng::CreateImage(parent, "LoadingEmblem", eng::Color::White(), art::WardEmblem());
  emblem->raycastTarget = false;
  eng::RectTransform* rect = eng::RectOf(emblem->gameObject());
  // Anchors and pivot share the bottom centre, so the emblem spans 110 to 260 units above that
  // edge at any parent height.
  rect->SetAnchors(eng::Vec2(0.5f, 0.0f), eng::Vec2(0.5f, 0.0f));
  rect->SetPivot(eng::Vec2(0.5f, 0.0f));
  rect->SetSizeDelta(eng::Vec2(150.0f, 150.0f));
  rect->SetAnchoredPosition(eng::Vec2(0.0f, 110.0f));
}

}  // namespace content

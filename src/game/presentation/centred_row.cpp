/*
 * LateUpdate counts the children that qualify each frame and calls Arrange only when the count
 * differs from the last one. A swap that leaves the count equal needs a direct call to Arrange.
 */
#include "game/presentation/centred_row.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace game {

namespace {

// A child awaiting destruction is left out, so the gap closes without waiting for its removal.
bool Counts(const eng::GameObject* child) { return child->activeSelf() && !child->IsMarkedForDestroy(); }

}  // namespace

void CentredRow::LateUpdate() {
  int active = 0;
  eng::GameObject* go = gameObject();
  for (int i = 0, n = go->childObjectCount(); i < n; ++i) active += Counts(go->childObject(i)) ? 1 : 0;
  if (active != arranged_) Arrange();
}

void CentredRow::Arrange() {
  eng::GameObject* go = gameObject();
  std::vector<eng::RectTransform*> row;
  for (int i = 0, n = go->childObjectCount(); i < n; ++i) {
    eng::GameObject* child = go->childObject(i);
    if (!Counts(child)) continue;
    if (eng::RectTransform* rect = eng::RectOf(child)) row.push_back(rect);
  }
  arranged_ = static_cast<int>(row.size());
  const float count = static_cast<float>(row.size());
  // Five children at Spacing 240 need 1200; with MaxExtent 900 the scale is 0.75, the step 180 and
  // the centres run from -360 to 360.
  const float scale = count * Spacing > MaxExtent && count > 0.0f ? MaxExtent / (count * Spacing) : 1.0f;
  const float step = Spacing * scale;
  const float start = -0.5f * step * std::max(count - 1.0f, 0.0f);
  for (size_t i = 0; i < row.size(); ++i) {
    const float along = start + step * static_cast<float>(i);
    row[i]->SetAnchoredPosition(Vertical ? eng::Vec2(0.0f, -along) : eng::Vec2(along, 0.0f));
    row[i]->localScale = eng::Vec3(scale, scale, 1.0f);
  }
}

}  // namespace game

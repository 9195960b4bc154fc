/*
 * Lays children out by counting the active ones, deriving the rows and giving each child the next
 * cell. LateUpdate compares the active count with the one the last Arrange stored and rearranges
 * only on a difference. After changing cell sizes, or swapping children at an equal count, Arrange
 * must therefore be called directly.
 */
#include "game/presentation/grid_layout.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

int ActiveChildren(const eng::Transform* t) {
  int n = 0;
  for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
  return n;
}

}  // namespace

void GridLayout::LateUpdate() {
  if (ActiveChildren(transform()) != arranged_) Arrange();
}

void GridLayout::Arrange() {
  eng::Transform* self = transform();
  const int columns = std::max(1, Columns);
  const int count = ActiveChildren(self);
  arranged_ = count;
  // Rounds up: 5 children in 2 columns give (5 + 1) / 2 = 3 rows, and no children give 0.
  const int rows = (count + columns - 1) / columns;
  const float width = static_cast<float>(columns) * CellSize.x + static_cast<float>(columns - 1) * Spacing.x;
  int slot = 0;
  for (int i = 0; i < self->childCount(); ++i) {
    eng::GameObject* child = self->GetChild(i)->gameObject();
    if (!child->activeSelf()) continue;
    auto* rect = dynamic_cast<eng::RectTransform*>(child->transform());
    // Such a child takes no slot, although it was counted for the rows.
    if (!rect) continue;
    const int row = slot / columns;
    const int column = slot % columns;
    ++slot;
    // Cells hang from the top edge, centred across the element.
    rect->SetAnchors(eng::Vec2(0.5f, 1.0f), eng::Vec2(0.5f, 1.0f));
    rect->SetPivot(eng::Vec2(0.5f, 0.5f));
    rect->SetSizeDelta(CellSize);
    // With the default sizes width is 920, so the two columns sit at x = -240 and 240.
    const float x = -width * 0.5f + CellSize.x * 0.5f + static_cast<float>(column) * (CellSize.x + Spacing.x);
    const float y = -PaddingTop - CellSize.y * 0.5f - static_cast<float>(row) * (CellSize.y + Spacing.y);
    rect->SetAnchoredPosition(eng::Vec2(x, y));
  }
  if (auto* own = dynamic_cast<eng::RectTransform*>(self)) {
    const float height = PaddingTop + PaddingBottom + static_cast<float>(rows) * CellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * Spacing.y;
    own->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, height);
  }
}

}  // namespace game

#include "game/menus/tech_tree_panel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_cache.h"
#include "game/data/data_loader.h"
#include "game/menus/tech_tree_component.h"

namespace game {

void TechTreePanel::InitPanel() {
  const std::vector<const TechData*>& entries = DataLoader::Instance().TechDataList;
  const size_t n = std::min(entries.size(), Components.size());
  for (size_t i = 0; i < n; ++i)
    if (TechTreeComponent* node = Components[i].Get()) node->Setup(entries[i]);
  if (eng::Button* close = CloseButton.Get()) close->onClick.Add(this, &TechTreePanel::Close);
  RefreshLowestCost();
}

void TechTreePanel::DisplayInternal() {
  ResetScroll();
  for (const eng::Ref<TechTreeComponent>& ref : Components)
    if (TechTreeComponent* node = ref.Get()) node->Refresh();
}

void TechTreePanel::RefreshLowestCost() {
  int64_t lowest = std::numeric_limits<int64_t>::max();
  for (const eng::Ref<TechTreeComponent>& ref : Components)
    if (const TechTreeComponent* node = ref.Get(); node && node->IsAvailable()) lowest = std::min(lowest, node->GetCost());
  SceneCache::Instance().LowestTechCost = lowest;
}

float TechTreePanel::GetOffsetOfFirstUnlockableUpgrade() const {
  const TechTreeComponent* first = Components.empty() ? nullptr : Components.front().Get();
  if (!first) return std::numeric_limits<float>::max();
  eng::Transform* content = first->transform()->parent() ? first->transform()->parent()->parent() : nullptr;
  // Measured in the content's own units, so the answer does not depend on the screen's scale.
  auto heightIn = [content](const TechTreeComponent* node) {
    const eng::Vec3 world = node->transform()->position();
    return content ? content->InverseTransformPoint(world).y : world.y;
  };
  const float base = heightIn(first);
  float lowest = std::numeric_limits<float>::max();
  for (const eng::Ref<TechTreeComponent>& ref : Components)
    if (const TechTreeComponent* node = ref.Get(); node && node->IsAvailable()) lowest = std::min(lowest, heightIn(node));
  return lowest == std::numeric_limits<float>::max() ? lowest : lowest - base;
}

void TechTreePanel::ResetScroll() {
  const TechTreeComponent* first = Components.empty() ? nullptr : Components.front().Get();
  if (!first || !first->transform()->parent()) return;
  auto* content = dynamic_cast<eng::RectTransform*>(first->transform()->parent()->parent());
  auto* viewport = content ? dynamic_cast<eng::RectTransform*>(content->parent()) : nullptr;
  if (!viewport) return;
  const float h = content->rect().height;
  const float v = viewport->rect().height;
  const float offset = GetOffsetOfFirstUnlockableUpgrade();
  // The tree grows upwards from its first node: scrolling down by the offset less half a view
  // brings that node to the middle, never further than the top of the tree; the scroll view
  // keeps the content inside its bounds from there.
  const float scroll = std::min(offset - v * 0.5f, h - v * 0.5f);
  eng::Vec2 position = content->anchoredPosition();
  position.y = -scroll;
  content->SetAnchoredPosition(position);
}

}  // namespace game

// TechTreePanel: the hero's tech tree: one node per tech entry, in the tech table's order. It
// keeps SceneCache::LowestTechCost (the cheapest node that can be bought now) up to date for the
// menu's dot and the level-end hints, and opens scrolled to the first node waiting to be bought.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/presentation/game_panel_controller.h"

namespace game {

class TechTreeComponent;

class TechTreePanel : public GamePanelController<TechTreePanel> {
 public:
  // Designer-set: one node per tech entry, in table order.
  std::vector<eng::Ref<TechTreeComponent>> Components;
  eng::Ref<eng::Button> CloseButton;

  void RefreshLowestCost();
  // Brings the first available node into view (the end of the tree when none is).
  void ResetScroll();
  // How far above the first node the lowest available node sits, in the tree's own layout units;
  // the float maximum when no node is available.
  float GetOffsetOfFirstUnlockableUpgrade() const;

 protected:
  void InitPanel() override;
  void DisplayInternal() override;
};

}  // namespace game

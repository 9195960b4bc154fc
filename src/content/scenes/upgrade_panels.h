// The menu's two upgrade screens: the glyph cards (with the card template "symbol_card") and the
// hero's tech tree, as full-screen panels on the menu canvas.
#pragma once

#include <cstddef>

namespace eng {
class Transform;
}

namespace game {
class DataLoader;
struct DataCheckReport;
}  // namespace game

namespace content {

// The tree's shape: one node per row of the tech table, in table order. Requirements name
// earlier nodes by index; any one of them bought opens the node.
struct TechNodeLayout {
  float x;
  int row;
  int requirements[3];  // -1 for none
};
// The layout of every node, `count` of them.
const TechNodeLayout* TechTreeLayout(size_t& count);

// The tree has exactly one node per tech entry (an entry without a node can never be bought; a
// node without an entry would stand in the tree for nothing), and every node can be reached:
// its requirements are earlier nodes.
void CheckTechTree(const game::DataLoader& data, game::DataCheckReport& report);

void AddUpgradePanels(eng::Transform* canvas);

}  // namespace content

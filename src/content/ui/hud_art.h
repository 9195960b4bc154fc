// Sprites of the in-level HUD and the chapter strip: the level node, the boss mark, the mark of
// a completed level and the path between nodes.
#pragma once

#include <memory>

namespace eng {
struct Sprite;
}

namespace content::hud_art {

std::shared_ptr<eng::Sprite> LevelNode();      // a round medallion, white so it can be tinted
std::shared_ptr<eng::Sprite> BossMark();       // a horned helm
std::shared_ptr<eng::Sprite> CompletedMark();  // a small tick in a disc
std::shared_ptr<eng::Sprite> PathDots();       // the dotted path between two nodes
std::shared_ptr<eng::Sprite> Pill();           // a rounded bar behind the wave counters

}  // namespace content::hud_art

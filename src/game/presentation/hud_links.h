// Where the base world's reward icons fly: the badge of the player-level HUD (experience) and the
// inventory column (items). The HUDs register their targets here while they live, so the
// controllers that pay rewards (buildings, chests, the player level) reach them without
// depending on the HUD code above them. A target reads as absent once its HUD is destroyed.
//
//   if (eng::Transform* badge = HudLinks::LevelIcon()) Utils::BurstIconsFromWorld(..., badge, ...);
#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace eng {
class Transform;
}

namespace game {

class InventoryIconLink {
 public:
  // The counter an item's icons fly into; null when the item has none on the HUD.
  virtual eng::Transform* ItemIconTarget(std::string_view itemId) const = 0;
  // What flying icons are parented to while they fly.
  virtual eng::Transform* IconParent() const = 0;

 protected:
  ~InventoryIconLink() = default;
};

namespace HudLinks {

// `icon` is the HUD's level badge; null unregisters.
void SetLevelIcon(eng::Transform* icon);
eng::Transform* LevelIcon();

// `owner` is the component implementing the link; nullptr unregisters.
void SetInventory(eng::Component* owner, InventoryIconLink* link);
InventoryIconLink* Inventory();

}  // namespace HudLinks
}  // namespace game

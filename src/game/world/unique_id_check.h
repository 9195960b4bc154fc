// The base world's saved state is keyed by UniqueID ("b_level_<id>", "rewarded_<id>",
// "harvest_<id>", ...): two objects with one id would read and overwrite each other's state, and
// an id of 0 is the "none" of every key. For `glyphward --check-data`, over a scene as built.
#pragma once

#include <string>
#include <vector>

#include "game/data/data_check.h"

namespace eng {
class GameObject;
}

namespace game {

class UniqueID;

// Every id non-zero and used once; a clash names both objects by their place in the scene.
void CheckUniqueIDs(DataCheckReport& report, const std::string& scene, const std::vector<const UniqueID*>& ids);

// "Island/Chests/Chest": the object's place in its scene, for messages.
std::string ScenePath(const eng::GameObject& object);

}  // namespace game

// Checks of an avatar template's attacks for `glyphward --check-data`: rates and the arrow speed
// must be above 0 (a 0 would make the wait endless and the attack silently never fire), and a
// ranged attack needs the part it turns and a projectile template.
#pragma once

#include <string>

namespace eng {
class GameObject;
}

namespace game {

struct DataCheckReport;

void CheckAvatarAttacks(DataCheckReport& report, const eng::GameObject& avatar, const std::string& where);

}  // namespace game

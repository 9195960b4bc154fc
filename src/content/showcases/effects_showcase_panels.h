// The context panels of the "EffectsShowcase" scene, in an asset of its own: "showcase_nameplate"
// (a name and a health bar that step aside for each other) and "showcase_scout" (a marker whose
// arrow points at its object from the edge of the view while the object is off screen).
#pragma once

#include <memory>

namespace game {
class ContextUIConfig;
}

namespace content {

inline constexpr const char* kNameplatePanel = "showcase_nameplate";
inline constexpr const char* kScoutPanel = "showcase_scout";

std::shared_ptr<game::ContextUIConfig> EffectsShowcasePanels();

}  // namespace content

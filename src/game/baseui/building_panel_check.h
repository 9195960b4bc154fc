// Checks of the building panels for `glyphward --check-data`: the distance within which a
// building's panel opens is set (above 0, or no panel ever opens and no upgrade can be completed),
// the panel templates carry what they need, and every order box of a scene carries a known
// building panel whose opening distance covers the whole box (its fill bar shows in the panel).
#pragma once

#include <string>

#include "game/data/data_check.h"

namespace game {

class ContextUIConfig;
class GameConfig;

void CheckBuildingPanels(DataCheckReport& report, const GameConfig& config, const ContextUIConfig& panels);
// Over the order boxes built now (before they wake).
void CheckBuildingPanelScene(DataCheckReport& report, const std::string& sceneName, const GameConfig& config,
                             const ContextUIConfig& panels);

}  // namespace game

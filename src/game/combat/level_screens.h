// The full-screen panels the level controller opens as the level goes on: the skill choice
// before every wave but the first, the short overlay after a cleared wave and the one at level
// completion. Those panels live in the menus layer above combat, so each registers itself here
// while it lives; opening a screen that is not registered (or whose component is gone) does
// nothing.
//
//   LevelScreens::Register(LevelScreen::WaveComplete, this, this);   // in the panel's set-up
//   LevelScreens::Display(LevelScreen::WaveComplete);                 // from the level controller
#pragma once

#include "engine/core/component.h"

namespace game {

class IGamePanelController;

enum class LevelScreen { SkillChoice = 0, WaveComplete = 1, LevelComplete = 2 };

namespace LevelScreens {

// `owner` is the panel's component; pass nullptr as `panel` to unregister. A later registration
// of the same screen replaces an earlier one.
void Register(LevelScreen screen, eng::Component* owner, IGamePanelController* panel);
// The registered panel whose component still exists, or null.
IGamePanelController* Get(LevelScreen screen);
// Display() on the registered panel; false when there is none.
bool Display(LevelScreen screen);

}  // namespace LevelScreens
}  // namespace game

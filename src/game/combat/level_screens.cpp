/*
 * Keeps one slot per screen, indexed by the enum's value, and hands out a panel only while the
 * component registered with it still exists.
 */
#include "game/combat/level_screens.h"

#include <array>

#include "engine/core/ref.h"
#include "game/core/i_game_panel_controller.h"

namespace game::LevelScreens {

namespace {

struct Registration {
  eng::Ref<eng::Component> owner;
  IGamePanelController* panel = nullptr;
};

std::array<Registration, 3> g_screens;

// The index is not checked, so a new screen needs a larger array.
Registration& Slot(LevelScreen screen) { return g_screens[static_cast<size_t>(screen)]; }

}  // namespace

void Register(LevelScreen screen, eng::Component* owner, IGamePanelController* panel) {
  Registration& slot = Slot(screen);
  // Both fields are filled or cleared together: a null panel or a null owner empties the slot.
  slot.owner = panel ? owner : nullptr;
  slot.panel = slot.owner ? panel : nullptr;
}

IGamePanelController* Get(LevelScreen screen) {
  const Registration& slot = Slot(screen);
  return slot.owner ? slot.panel : nullptr;
}

bool Display(LevelScreen screen) {
  IGamePanelController* panel = Get(screen);
  if (!panel) return false;
  panel->Display();
  return true;
}

}  // namespace game::LevelScreens

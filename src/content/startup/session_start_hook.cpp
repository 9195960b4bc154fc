// Start-up hooks of the game, registered here because content is linked whole: a static
// registration inside the game library would be dropped by the linker when nothing refers to it.
#include "engine/platform/screen.h"
#include "engine/platform/startup.h"
#include "game/core/session_data_controller.h"
#include "game/economy/inventory_controller.h"
#include "game/presentation/game_settings.h"
#include "game/world/global_inventory.h"

namespace {
const bool registered = [] {
  eng::Startup::Register(&game::SessionDataController::OnGameStart);
  eng::Startup::Register(&game::GameSettings::ApplyStoredVibration);
  // The avatar's harvester reaches the inventory through the world's interface.
  game::GlobalInventory::SetProvider([]() -> game::GlobalInventory* { return &game::InventoryController::Instance(); });
  // A portrait game: laid out for 9:16, framed with bars in any wider window (taller phones
  // show more sky and ground instead).
  eng::Startup::Register([] { eng::Screen::SetMaxAspect(9.0f / 16.0f); });
  return true;
}();
}  // namespace

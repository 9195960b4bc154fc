#include "game/presentation/game_pause.h"

#include "game/core/scene_cache.h"
#include "game/presentation/dialog_panel_controller.h"

namespace game {

bool GamePause::IsPaused() { return SceneCache::Instance().IsAnyPanelOpen() || DialogPanelController::IsShowing(); }

}  // namespace game

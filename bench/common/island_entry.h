// Entering the island the way a returning player does, for the base-world benchmarks.
#pragma once

#include "content/audio/sound_library.h"
#include "content/scenes/island_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "game/presentation/dialog_panel_controller.h"

namespace bench {

// A fresh world at phone size, quiet, with the sounds made as the start-up hook makes them (so
// they are not counted as part of entering) and the mentor's welcome, which holds the avatar,
// read on an earlier visit. The island itself is left for the caller to load (and time).
inline void PrepareIslandEntry() {
  content::RegisterGameSounds();
  eng::Runtime::Get().Reset();
  eng::Screen::SetSize(1080, 1920);
  eng::Log::printEnabled = false;
  game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, false);
}

}  // namespace bench

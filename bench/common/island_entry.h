// Entering the island the way a returning player does, for the base-world benchmarks.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/audio/sound_library.h"
#include "content/scenes/island_scene.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/screen.h"
#include "game/core/player_data.h"
#include "game/core/singleton.h"
#include "game/presentation/dialog_panel_controller.h"

namespace bench {

// A fresh world at phone size, quiet, with the sounds made as the start-up hook makes them (so
// they are not counted as part of entering) and the mentor's welcome, which holds the avatar,
// read on an earlier visit. Every entry starts from a save of its own in a private folder: what an
// earlier run (or the developer's own play) saved never changes what is measured, and the
// benchmark never writes into the player's data. The island itself is left for the caller to
// load (and time).
inline void PrepareIslandEntry() {
  content::RegisterGameSounds();
  eng::Runtime::Get().Reset();
  namespace fs = std::filesystem;
  static const fs::path dir = fs::temp_directory_path() / ("glyphward-bench-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir, ec);
  eng::Application::SetPersistentDataPath(dir.string());
  game::DestroyAllSingletonsForTesting();
  game::PlayerData::ResetForTesting();
  eng::Preferences::Unload();
  eng::Screen::SetSize(1080, 1920);
  eng::Log::printEnabled = false;
  game::DialogPanelController::SetCompleted(content::kIslandWelcomeDialog, true, false);
}

}  // namespace bench

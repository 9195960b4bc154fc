// The settings button and the full-screen settings panel it opens, on a canvas above the scene's.
#pragma once

#include "content/scenes/dialog_panels.h"

namespace content {

void AddSettingsPanel(SettingsButtonCorner corner);

}  // namespace content

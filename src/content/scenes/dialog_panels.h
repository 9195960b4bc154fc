// The panels of the playable scenes that talk to the player: the character dialogs, the yes/no
// and confirmation questions, and the settings button with its full-screen panel.
#pragma once

namespace eng {
class Transform;
}

namespace content {

// Where the settings button sits: a top corner, clear of the glyph-drawing area.
enum class SettingsButtonCorner { TopLeft, TopRight };

// Adds them all to the scene; the settings button goes to `corner` of the scene's `canvas`.
void AddDialogPanels(eng::Transform* canvas, SettingsButtonCorner corner);

}  // namespace content

// The portraits of the dialogs, painted in the game's palette and registered as sprite resources
// at start-up (the dialog configuration names them by path): "Portraits/mentor", the old warden
// who teaches the player, and "Portraits/warden", the player's own warden.
#pragma once

namespace content::art {

inline constexpr const char* kMentorPortrait = "Portraits/mentor";
inline constexpr const char* kWardenPortrait = "Portraits/warden";

}  // namespace content::art

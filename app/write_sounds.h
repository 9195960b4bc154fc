// `glyphward --write-sounds DIR`: synthesises every sound of the game and writes each clip as
// DIR/<clip>.wav, printing its length and peak, so sounds can be listened to and checked with
// ordinary tools (sox, audacity) while they are tuned.
#pragma once

namespace app {

// The exit code when the command line asks for the export; -1 when it does not.
int RunSoundExportIfAsked(int argc, char** argv);

}  // namespace app

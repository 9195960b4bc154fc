// The SDL2 sound device, next to the SDL window platform: an AudioOutput whose mix SDL's audio
// thread pulls.
#pragma once

#include <memory>

#include "engine/audio/audio_output.h"

namespace eng {

// Opens the default sound device through SDL (its audio subsystem only, independent of any
// window). With `driver` set, only that SDL driver is tried; otherwise the system's choice, then
// "dummy". Null, with a logged warning, when nothing opens.
std::unique_ptr<AudioOutput> OpenSdlAudioOutput(const char* driver = nullptr);

}  // namespace eng

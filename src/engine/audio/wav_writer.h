// Writes clips (or any interleaved float buffer) as 16-bit PCM WAV files, so sounds can be checked
// with ordinary tools (sox, audacity) while tuning them.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

class AudioClip;

// False, with an error naming the path, when the file cannot be written. Samples are clamped to
// [-1, 1].
bool WriteWav(const std::string& path, const AudioClip& clip);
bool WriteWav(const std::string& path, const float* interleaved, size_t frames, int channels, int sampleRate);

}  // namespace eng

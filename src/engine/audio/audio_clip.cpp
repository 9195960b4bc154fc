/*
 * Turns interleaved float or 16-bit samples into clips. Both factories run CheckFormat before the
 * private constructor, which relies on it, and return null after logging when the input is
 * unusable.
 */
#include "engine/audio/audio_clip.h"

#include "engine/core/log.h"

namespace eng {

namespace {

// The channel count is checked first because the modulo below divides by it. Five stereo samples
// are rejected, while zero samples pass and make an empty clip.
bool CheckFormat(const std::string& name, size_t sampleCount, int channels, int frequency) {
  std::string where = "AudioClip '" + name + "': ";
  if (channels != 1 && channels != 2) {
    Log::Error(where + "expected 1 or 2 channels, got " + std::to_string(channels));
    return false;
  }
  if (frequency < 1 || frequency > AudioClip::kMaxFrequency) {
    Log::Error(where + "sample rate " + std::to_string(frequency) + " Hz is outside 1.." +
               std::to_string(AudioClip::kMaxFrequency));
    return false;
  }
  if (sampleCount % static_cast<size_t>(channels) != 0) {
    Log::Error(where + std::to_string(sampleCount) + " samples do not make whole frames of " +
               std::to_string(channels) + " channels");
    return false;
  }
  return true;
}

}  // namespace

// frames_ reads the member data_, which is declared before it and so already filled; the parameter
// has been moved from by then.
AudioClip::AudioClip(std::string n, std::vector<float> data, int channels, int frequency)
    : name(std::move(n)),
      data_(std::move(data)),
      frames_(data_.size() / static_cast<size_t>(channels)),
      channels_(channels),
      frequency_(frequency) {}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                                int frequency) {
  if (!CheckFormat(name, interleaved.size(), channels, frequency)) return nullptr;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromS16(std::string name, const int16_t* interleaved, size_t sampleCount,
                                              int channels, int frequency) {
  // A null pointer is accepted with a count of zero.
  if (!interleaved && sampleCount > 0) {
    Log::Error("AudioClip '" + name + "': no sample data");
    return nullptr;
  }
  if (!CheckFormat(name, sampleCount, channels, frequency)) return nullptr;
  std::vector<float> data(sampleCount);
  // Maps -32768 to exactly -1 and 32767 to just under 1.
  for (size_t i = 0; i < sampleCount; ++i) data[i] = static_cast<float>(interleaved[i]) / 32768.0f;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

float AudioClip::Sample(size_t frame, int channel) const {
  // Must come first: frames_ - 1 would wrap around for an empty clip.
  if (frames_ == 0) return 0.0f;
  if (frame >= frames_) frame = frames_ - 1;
  if (channel < 0) channel = 0;
  if (channel >= channels_) channel = channels_ - 1;
  // Frame 3, channel 1 of a stereo clip is element 3 * 2 + 1 = 7.
  return data_[frame * static_cast<size_t>(channels_) + static_cast<size_t>(channel)];
}

}  // namespace eng

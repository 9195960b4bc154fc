// AudioClip: an immutable buffer of PCM samples (mono or stereo) at a sample rate.
// Clips are assets: they are shared (std::shared_ptr), outlive scenes, and the audio thread reads
// their samples while they play, so the samples never change after creation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kMaxFrequency = 384000;

  // Interleaved float samples in [-1, 1] (values outside are kept; the mixer clamps its output).
  // Null, with a logged error naming the clip, for a channel count other than 1 or 2, a sample
  // rate outside 1..384000 Hz, or a sample count that is not a whole number of frames.
  static std::shared_ptr<AudioClip> FromFloat(std::string name, std::vector<float> interleaved, int channels,
                                              int frequency);
  // Interleaved signed 16-bit samples; converted to float once, here, so mixing has one format.
  static std::shared_ptr<AudioClip> FromS16(std::string name, const int16_t* interleaved, size_t sampleCount,
                                            int channels, int frequency);

  std::string name;

  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames per channel.
  size_t samples() const { return frames_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
  // Interleaved samples, channels() * samples() of them.
  const float* data() const { return data_.data(); }
  // The sample of `channel` at `frame`, both clamped to the clip (0 for an empty clip).
  float Sample(size_t frame, int channel = 0) const;

 private:
  AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
  std::vector<float> data_;
  size_t frames_ = 0;
  int channels_ = 1;
  int frequency_ = 48000;
};

}  // namespace eng

// AudioRenderer: the part of the mixer that runs on the audio thread.
//
// The main thread describes what every voice should play in a VoiceTable and publishes it once a
// frame; the audio callback pulls blocks of stereo float samples. The two sides share one mutex
// that only guards a copy of the table: the audio thread merely try-locks it (when the main thread
// holds it, the block is rendered from the previous table), so the callback never blocks and never
// allocates. Voice positions live on the audio side; the main thread restarts a voice by giving it
// a new playId.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace eng {

inline constexpr int kMaxVoices = 64;

struct VoiceCommand {
  const float* samples = nullptr;  // interleaved; kept alive by the mixer while referenced
  uint32_t frames = 0;             // per channel
  uint8_t channels = 1;
  bool playing = false;            // false: fade out over one block, then stay silent
  bool loop = false;
  uint32_t playId = 0;             // a new id restarts the voice at startFrame
  double startFrame = 0.0;
  double step = 1.0;               // clip frames per output frame (pitch * clip rate / output rate)
  float gainLeft = 0.0f;
  float gainRight = 0.0f;
};

struct VoiceTable {
  std::array<VoiceCommand, kMaxVoices> voices{};
  uint64_t sequence = 0;
};

class AudioRenderer {
 public:
  explicit AudioRenderer(int outputRate);
  AudioRenderer(const AudioRenderer&) = delete;
  AudioRenderer& operator=(const AudioRenderer&) = delete;

  int outputRate() const { return outputRate_; }

  // Main thread: hands over the next table (copied; the caller keeps its own).
  void Publish(const VoiceTable& table);
  // The sequence of the newest table the audio side has taken; clips dropped from tables up to
  // this one are no longer read by the audio thread.
  uint64_t consumedSequence() const { return consumed_.load(std::memory_order_acquire); }

  // Audio thread: writes `frames` interleaved stereo samples, clamped to [-1, 1].
  void Render(float* stereoOut, int frames);

  // Audio-side state of one voice, for tests (read only while nothing renders concurrently).
  bool VoiceSounding(int slot) const { return states_[static_cast<size_t>(slot)].sounding; }
  double VoicePosition(int slot) const { return states_[static_cast<size_t>(slot)].position; }

 private:
  struct VoiceState {
    uint32_t playId = 0;
    bool sounding = false;
    double position = 0.0;
    float gainLeft = 0.0f;
    float gainRight = 0.0f;
  };

  void TakePendingTable();
  void RenderVoice(const VoiceCommand& cmd, VoiceState& state, float* out, int frames);

  int outputRate_;
  std::mutex mutex_;
  VoiceTable pending_;
  bool hasPending_ = false;
  VoiceTable live_;
  std::array<VoiceState, kMaxVoices> states_{};
  std::atomic<uint64_t> consumed_{0};
};

}  // namespace eng

#include "engine/audio/audio_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Adds one voice to the block with linear interpolation between neighbouring frames (at pitch 1
// and equal rates the position stays whole, so the clip comes out sample for sample). Returns
// false when a non-looping clip ran out.
template <int Channels>
float Frame(const float* s, uint32_t i, int channel) {
  return s[static_cast<size_t>(i) * Channels + static_cast<size_t>(channel)];
}

template <int Channels>
bool MixInto(const VoiceCommand& cmd, double& position, float gainLeft, float gainRight, float dLeft, float dRight,
             float* out, int frames) {
  const float* s = cmd.samples;
  const uint32_t count = cmd.frames;
  const double length = static_cast<double>(count);
  const double step = cmd.step;
  // Positions below this have their right-hand neighbour inside the clip.
  const double inner = length - 1.0;
  double pos = position;
  int i = 0;
  while (i < frames) {
    if (pos >= length) {
      if (!cmd.loop) {
        position = pos;
        return false;
      }
      pos = std::fmod(pos, length);
    }
    if (pos < inner) {
      // The common case, without end checks: every frame up to the clip's last one.
      int run = static_cast<int>(std::ceil((inner - pos) / step));
      run = std::clamp(run, 1, frames - i);
      for (int k = 0; k < run; ++k, ++i) {
        const uint32_t i0 = static_cast<uint32_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(i0));
        if constexpr (Channels == 1) {
          const float a = s[i0];
          const float v = a + (s[i0 + 1] - a) * frac;
          out[2 * i] += v * gainLeft;
          out[2 * i + 1] += v * gainRight;
        } else {
          const float l0 = s[2 * i0], r0 = s[2 * i0 + 1];
          out[2 * i] += (l0 + (s[2 * i0 + 2] - l0) * frac) * gainLeft;
          out[2 * i + 1] += (r0 + (s[2 * i0 + 3] - r0) * frac) * gainRight;
        }
        gainLeft += dLeft;
        gainRight += dRight;
        pos += step;
      }
      continue;
    }
    // The last frame of the clip: its neighbour is the first frame when looping, else itself.
    const uint32_t i0 = std::min(static_cast<uint32_t>(pos), count - 1);
    const uint32_t i1 = cmd.loop ? 0 : i0;
    const float frac = static_cast<float>(pos - static_cast<double>(i0));
    for (int c = 0; c < 2; ++c) {
      const int ch = Channels == 1 ? 0 : c;
      const float a = Frame<Channels>(s, i0, ch);
      out[2 * i + c] += (a + (Frame<Channels>(s, i1, ch) - a) * frac) * (c == 0 ? gainLeft : gainRight);
    }
    gainLeft += dLeft;
    gainRight += dRight;
    pos += step;
    ++i;
  }
  position = pos;
  return true;
}

}  // namespace

AudioRenderer::AudioRenderer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

void AudioRenderer::Publish(const VoiceTable& table) {
  std::lock_guard<std::mutex> lock(mutex_);
  pending_ = table;
  hasPending_ = true;
}

void AudioRenderer::TakePendingTable() {
  // Never wait on the main thread: if it is publishing right now, this block uses the last table.
  std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || !hasPending_) return;
  live_ = pending_;
  hasPending_ = false;
  consumed_.store(live_.sequence, std::memory_order_release);
}

void AudioRenderer::Render(float* out, int frames) {
  if (frames <= 0) return;
  std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
  TakePendingTable();
  for (size_t v = 0; v < live_.voices.size(); ++v) RenderVoice(live_.voices[v], states_[v], out, frames);
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioRenderer::RenderVoice(const VoiceCommand& cmd, VoiceState& state, float* out, int frames) {
  if (cmd.playId != state.playId) {
    // A new sound in this slot (or a restart): start cleanly at the requested place and gain.
    state.playId = cmd.playId;
    state.sounding = cmd.playing && cmd.samples && cmd.frames > 0;
    state.position = cmd.startFrame;
    state.gainLeft = cmd.gainLeft;
    state.gainRight = cmd.gainRight;
  }
  if (!state.sounding) return;
  if (!cmd.samples || cmd.frames == 0) {
    state.sounding = false;
    return;
  }
  // Ramp gains across the block so volume changes and stops do not click.
  const float targetLeft = cmd.playing ? cmd.gainLeft : 0.0f;
  const float targetRight = cmd.playing ? cmd.gainRight : 0.0f;
  const float dLeft = (targetLeft - state.gainLeft) / static_cast<float>(frames);
  const float dRight = (targetRight - state.gainRight) / static_cast<float>(frames);
  bool alive = true;
  if (cmd.step > 0.0) {
    alive = cmd.channels == 2
                ? MixInto<2>(cmd, state.position, state.gainLeft, state.gainRight, dLeft, dRight, out, frames)
                : MixInto<1>(cmd, state.position, state.gainLeft, state.gainRight, dLeft, dRight, out, frames);
  }
  state.gainLeft = targetLeft;
  state.gainRight = targetRight;
  if (!alive || !cmd.playing) state.sounding = false;
}

}  // namespace eng

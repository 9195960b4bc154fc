// Shared set-up for the audio tests: a fresh world on the silent output, clips made to measure,
// and frames stepped in lock-step with pulled blocks of the mix (48 kHz: 800 samples a frame).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/engine_fixture.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace audio_test {

inline constexpr int kRate = 48000;
inline constexpr int kFrameSamples = kRate / 60;
// A Play between frames is first heard at the next frame's mixer update, so after stepping N
// frames it has played N - 1 of them.
inline constexpr float kFrame = 1.0f / 60.0f;

inline std::shared_ptr<eng::AudioClip> ConstantClip(float value, float seconds, int rate = kRate) {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)), value);
  return eng::AudioClip::FromFloat("constant", std::move(s), 1, rate);
}

inline std::shared_ptr<eng::AudioClip> SineClip(float hz, float seconds, int rate = kRate) {
  std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.5f * std::sin(2.0f * 3.14159265f * hz * static_cast<float>(i) / static_cast<float>(rate));
  return eng::AudioClip::FromFloat("sine", std::move(s), 1, rate);
}

// Rising zero crossings of one channel of an interleaved stereo buffer.
inline int RisingCrossings(const std::vector<float>& stereo, int channel = 0) {
  int n = 0;
  for (size_t i = 2 + static_cast<size_t>(channel); i < stereo.size(); i += 2)
    if (stereo[i - 2] < 0.0f && stereo[i] >= 0.0f) ++n;
  return n;
}

class AudioTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mixer().UseNullOutput();
  }
  void TearDown() override {
    EngineTest::TearDown();
    mixer().UseNullOutput();
  }

  static eng::AudioMixer& mixer() { return eng::AudioMixer::Get(); }

  static eng::AudioSource* MakeSource(std::shared_ptr<eng::AudioClip> clip, bool loop = false,
                                      eng::Transform* parent = nullptr) {
    auto* go = eng::NewGameObject("Sound", parent);
    auto* s = go->AddComponent<eng::AudioSource>();
    s->clip = std::move(clip);
    s->loop = loop;
    return s;
  }

  // Pulls `samples` stereo frames of the mix on this thread.
  static std::vector<float> Pull(int samples) {
    std::vector<float> out(2 * static_cast<size_t>(samples));
    mixer().output().Pull(out.data(), samples);
    return out;
  }

  // Steps one frame, then pulls that frame's worth of sound.
  static std::vector<float> StepAndPull() {
    Step();
    return Pull(kFrameSamples);
  }

  // Steps `frames` frames, pulling as a device would, and returns everything pulled.
  static std::vector<float> Listen(int frames) {
    std::vector<float> all;
    for (int i = 0; i < frames; ++i) {
      std::vector<float> block = StepAndPull();
      all.insert(all.end(), block.begin(), block.end());
    }
    return all;
  }
};

}  // namespace audio_test

// The SDL sound device path, without a sound card: SDL's dummy driver (what the game falls back
// to) and its disk driver (which records exactly what our callback mixed).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace {

using audio_test::AudioTest;
using audio_test::ConstantClip;

bool WaitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 200 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return done();
}

class SdlOutput : public AudioTest {};

TEST_F(SdlOutput, DummyDriverPullsTheMixFromItsOwnThread) {
  ASSERT_TRUE(mixer().OpenDeviceOutput("dummy"));
  EXPECT_EQ(mixer().output().driverName(), "dummy");
  EXPECT_TRUE(mixer().output().rendersConcurrently());
  auto* s = MakeSource(ConstantClip(0.5f, 1.0f), true);
  s->Play();
  Step();
  eng::AudioRenderer& renderer = mixer().output().renderer();
  EXPECT_TRUE(WaitFor([&] { return renderer.consumedSequence() > 0; }));
  // Swapping clips while the device runs retires the old one safely (ASan watches this).
  for (int i = 0; i < 20; ++i) {
    s->clip = ConstantClip(0.1f * static_cast<float>(i % 5), 0.2f);
    s->Play();
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  mixer().UseNullOutput();
  EXPECT_EQ(mixer().output().driverName(), "null");
  EXPECT_TRUE(s->isPlaying());  // changing the output does not change what plays
}

TEST_F(SdlOutput, DiskDriverRecordsWhatTheCallbackMixed) {
  const std::string path = eng::Application::persistentDataPath() + "/mix.raw";
  ::setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  ASSERT_TRUE(mixer().OpenDeviceOutput("disk"));
  auto* s = MakeSource(ConstantClip(0.5f, 1.0f), true);
  s->Play();
  mixer().SetFloat("SFX_Volume", -6.0206f);
  s->outputAudioMixerGroup = mixer().FindGroup("SFX");
  Step();
  eng::AudioRenderer& renderer = mixer().output().renderer();
  ASSERT_TRUE(WaitFor([&] { return renderer.consumedSequence() > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  mixer().UseNullOutput();  // closes the device and the file
  ::unsetenv("SDL_DISKAUDIOFILE");
  ::unsetenv("SDL_DISKAUDIODELAY");

  std::ifstream in(path, std::ios::binary);
  std::vector<float> samples;
  float v = 0.0f;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
  ASSERT_GT(samples.size(), 2000u);
  // Silence until the first table arrived, then the clip at a quarter: 0.5 at -6 dB.
  size_t heard = 0;
  for (float x : samples) {
    ASSERT_TRUE(x == 0.0f || std::fabs(x - 0.25f) < 1e-5f) << x;
    heard += x != 0.0f;
  }
  EXPECT_GT(heard, 1000u);
}

TEST_F(SdlOutput, FallsBackToTheDummyDriverWhenNoDeviceOpens) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::LogCapture log;
  const bool opened = mixer().OpenDeviceOutput();
  ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(opened);
  EXPECT_EQ(mixer().output().driverName(), "dummy");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "using SDL's dummy driver"));
}

TEST_F(SdlOutput, UnknownDriverKeepsTheCurrentOutput) {
  eng::LogCapture log;
  EXPECT_FALSE(mixer().OpenDeviceOutput("no-such-driver"));
  EXPECT_EQ(mixer().output().driverName(), "null");
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no-such-driver"));
}

}  // namespace

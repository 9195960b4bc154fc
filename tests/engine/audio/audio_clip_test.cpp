// Clips: formats accepted and refused, S16 conversion, length at pitch 1; WAV output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace {

TEST(AudioClip, S16IsConvertedAndLengthIsInSecondsAtPitchOne) {
  // Six interleaved values in two channels make three frames: (0, 16384), (-32768, 32767) and
  // (100, -100). Dividing by 32768 turns 16384 into 0.5 and -32768 into exactly -1.
  const int16_t pcm[] = {0, 16384, -32768, 32767, 100, -100};
  auto clip = eng::AudioClip::FromS16("s16", pcm, 6, 2, 12000);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->samples(), 3u);
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / 12000.0f);
  EXPECT_FLOAT_EQ(clip->Sample(0, 1), 0.5f);
  EXPECT_FLOAT_EQ(clip->Sample(1, 0), -1.0f);
  EXPECT_FLOAT_EQ(clip->Sample(99, 1), -100.0f / 32768.0f);  // clamped to the last frame
}

TEST(AudioClip, RefusesFormatsItCannotPlay) {
  struct Case {
    size_t samples;
    int channels;
    int rate;
    const char* message;
  };
  // Each case breaks one rule and keeps the others valid, so the message shows which check refused
  // it. In the last, 5 samples cannot be split evenly between 2 channels.
  const Case cases[] = {{4, 3, 48000, "1 or 2 channels"},
                        {4, 0, 48000, "1 or 2 channels"},
                        {4, 1, 0, "sample rate"},
                        {4, 1, 500000, "sample rate"},
                        {5, 2, 48000, "whole frames"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    eng::LogCapture log;
    EXPECT_EQ(eng::AudioClip::FromFloat("bad", std::vector<float>(c.samples), c.channels, c.rate), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "AudioClip 'bad'"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message));
  }
}

TEST(WriteWav, WritesA16BitPcmFileSoxCanRead) {
  // The final 2.0 lies outside the range of -1 to 1, to show that it is clamped and does not wrap
  // round.
  std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
  auto clip = eng::AudioClip::FromFloat("tone", samples, 1, 22050);
  const std::string path = eng::Application::persistentDataPath() + "/tone.wav";
  ASSERT_TRUE(eng::WriteWav(path, *clip));

  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep this from being read as a function declaration.
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A 44-byte header and six samples of 2 bytes each.
  ASSERT_EQ(b.size(), 44u + 12u);
  // WAV fields are little-endian; building them byte by byte keeps the test independent of the
  // host's byte order.
  auto u16 = [&](size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes: 56 - 8 = 48.
  EXPECT_EQ(u32(4), 36u + 12u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(u16(20), 1u);      // PCM
  EXPECT_EQ(u16(22), 1u);      // mono
  EXPECT_EQ(u32(24), 22050u);  // rate
  // 22050 samples a second, one channel, 2 bytes each.
  EXPECT_EQ(u32(28), 44100u);  // bytes per second
  EXPECT_EQ(u16(34), 16u);     // bits
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(u32(40), 12u);
  const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767};  // clamped
  // A tolerance of 1 allows for rounding, as 0.5 of full scale may become 16383 or 16384.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(static_cast<int16_t>(u16(44 + 2 * i)), expected[i], 1) << i;
}

TEST(WriteWav, ReportsAPathItCannotWrite) {
  auto clip = eng::AudioClip::FromFloat("tone", std::vector<float>(10), 1, 48000);
  eng::LogCapture log;
  // The directory does not exist, so the file cannot be opened; the error must name the path.
  EXPECT_FALSE(eng::WriteWav("/nonexistent-dir/x/tone.wav", *clip));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "/nonexistent-dir/x/tone.wav"));
}

}  // namespace

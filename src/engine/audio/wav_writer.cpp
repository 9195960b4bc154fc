/*
 * Builds a complete 16-bit PCM WAV image in memory, then writes it out in one call. The clip
 * overload unpacks its clip and forwards to the buffer overload, which checks the format and size
 * before it touches the disk, so a refused request leaves an existing file as it was. The small
 * helpers append fields low byte first, as RIFF requires.
 */
#include "engine/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace eng {

namespace {

void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
  return WriteWav(path, clip.data(), clip.samples(), clip.channels(), clip.frequency());
}

bool WriteWav(const std::string& path, const float* interleaved, size_t frames, int channels, int sampleRate) {
  if (channels < 1 || channels > 8 || sampleRate < 1) {
    Log::Error("WriteWav " + path + ": bad format (" + std::to_string(channels) + " channels, " +
               std::to_string(sampleRate) + " Hz)");
    return false;
  }
  // Two bytes per sample, counted in 64 bits so the size test sees the full value: 48000 stereo
  // frames give 192000 bytes.
  const uint64_t dataBytes = static_cast<uint64_t>(frames) * static_cast<uint64_t>(channels) * 2;
  // The RIFF size field is 32 bits wide and holds the data size plus the 36 header bytes that
  // follow that field.
  if (dataBytes > 0xFFFFFFFFull - 36) {
    Log::Error("WriteWav " + path + ": too long for a WAV file");
    return false;
  }
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  Put32(bytes, static_cast<uint32_t>(36 + dataBytes));
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);  // PCM
  Put16(bytes, static_cast<uint16_t>(channels));
  Put32(bytes, static_cast<uint32_t>(sampleRate));
  Put32(bytes, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(bytes, static_cast<uint16_t>(channels * 2));
  Put16(bytes, 16);
  PutTag(bytes, "data");
  Put32(bytes, static_cast<uint32_t>(dataBytes));
  const size_t count = frames * static_cast<size_t>(channels);
  for (size_t i = 0; i < count; ++i) {
    const float v = interleaved[i];
    // NaN fails both comparisons in clamp and would come through unchanged, so it is turned into
    // silence first.
    const float s = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends within int16_t: 1.0 becomes 32767 and -1.0 becomes -32767.
    Put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(s * 32767.0f))));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) {
    Log::Error("WriteWav " + path + ": cannot write the file");
    return false;
  }
  return true;
}

}  // namespace eng

/*
 * Carries a run's starting state and its input events into a line-based text and back. Begin
 * snapshots the clock and both files, Capture copies the queued events into entries, and Text
 * writes everything out with the file bytes in hex. Parse rebuilds the same fields and refuses
 * events whose frames go backwards, because Queue walks entries with one forward cursor. During a
 * replay the clock is worked out from the frame number, so it does not depend on how fast the
 * machine runs.
 */
#include "game/autoplay/input_replay.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/platform/clock.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preferences.h"
#include "game/core/database.h"

namespace game {

namespace {

// Parse compares the whole first line with this text, so changing the number makes it refuse
// recordings written before the change.
constexpr const char* kMagic = "glyphward-replay 1";

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Unsigned, because a plain char of 0x80 or more may be negative and would index before the
  // table. The byte 0xAF becomes "af".
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// Accepts only the lowercase digits Hex writes. On failure `out` may already hold the bytes
// decoded before the bad pair.
bool Unhex(const std::string& text, std::string& out) {
  if (text.size() % 2) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  out.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

// Removing a file that is already absent counts as success. The error from making the folder is
// not checked, since the stream then fails to open and the result is false.
bool WriteOrRemove(const std::string& path, bool present, const std::string& bytes) {
  std::error_code ec;
  if (!present) {
    std::filesystem::remove(path, ec);
    return !ec;
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

InputRecording InputRecording::Begin(uint64_t seed, int32_t scene) {
  InputRecording r;
  r.seed = seed;
  r.scene = scene;
  r.clockTicks = eng::DateTime::UtcNow().Ticks();
  const std::optional<std::string> save = eng::ReadFile(Database::SavePath());
  const std::optional<std::string> prefs = eng::ReadFile(eng::Preferences::FilePath());
  r.hadSave = save.has_value();
  r.hadPrefs = prefs.has_value();
  r.save = save.value_or(std::string());
  r.prefs = prefs.value_or(std::string());
  return r;
}

void InputRecording::Capture(uint64_t frame) {
  for (const eng::Input::Event& e : eng::Input::Queued()) entries.push_back({frame, e});
}

std::string InputRecording::Text() const {
  std::string out;
  // Only numbers go through this buffer; the hex of the files can be any length and is appended
  // directly.
  char line[160];
  out += kMagic;
  out += '\n';
  std::snprintf(line, sizeof line, "seed %" PRIu64 "\nscene %d\nclock %" PRId64 "\n", seed, scene, clockTicks);
  out += line;
  // "-" is not a hex digit, so a missing file cannot be confused with file bytes.
  out += "save " + (hadSave ? Hex(save) : std::string("-")) + "\n";
  out += "prefs " + (hadPrefs ? Hex(prefs) : std::string("-")) + "\n";
  for (const Entry& en : entries) {
    const eng::Input::Event& e = en.event;
    // %.9g keeps every float exactly.
    std::snprintf(line, sizeof line, "e %" PRIu64 " %d %d %d %d %.9g %.9g %.9g\n", en.frame, static_cast<int>(e.kind),
                  e.id, e.down ? 1 : 0, static_cast<int>(e.phase), e.position.x, e.position.y, e.amount);
    out += line;
  }
  std::snprintf(line, sizeof line, "end %" PRIu64 "\n", frames);
  out += line;
  return out;
}

bool InputRecording::Parse(const std::string& text, InputRecording& out, std::string& error) {
  out = InputRecording{};
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    error = "replay line " + std::to_string(number) + ": " + why;
    return false;
  };
  bool ended = false;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1) {
      if (line != kMagic) return fail("not a replay (expected '" + std::string(kMagic) + "')");
      continue;
    }
    if (ended) return fail("text after the end");
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "seed") {
      if (!(words >> out.seed)) return fail("bad seed");
    } else if (key == "clock") {
      if (!(words >> out.clockTicks) || out.clockTicks <= 0) return fail("bad clock");
    } else if (key == "scene") {
      if (!(words >> out.scene)) return fail("bad scene");
    } else if (key == "save" || key == "prefs") {
      std::string hex;
      // An empty file was written as no hex at all, so this read fails and leaves `hex` empty.
      // That still counts as present and decodes to zero bytes, which keeps an empty file apart
      // from a missing one.
      words >> hex;
      bool& present = key == "save" ? out.hadSave : out.hadPrefs;
      present = hex != "-";
      if (present && !Unhex(hex, key == "save" ? out.save : out.prefs)) return fail("bad " + key + " bytes");
    } else if (key == "e") {
      Entry en;
      int kind = 0, down = 0, phase = 0;
      if (!(words >> en.frame >> kind >> en.event.id >> down >> phase >> en.event.position.x >> en.event.position.y >>
            en.event.amount) ||
          kind < 0 || kind > eng::Input::Event::TouchEvent || phase < 0 ||
          phase > static_cast<int>(eng::TouchPhase::Canceled))
        return fail("bad event");
      // Equal frames are fine, as one frame can hold several events: 5, 5, 6 passes. After 6, a 5
      // would be skipped by Queue and never played.
      if (!out.entries.empty() && en.frame < out.entries.back().frame) return fail("events out of order");
      en.event.kind = static_cast<eng::Input::Event::Kind>(kind);
      en.event.down = down != 0;
      en.event.phase = static_cast<eng::TouchPhase>(phase);
      out.entries.push_back(en);
    } else if (key == "end") {
      if (!(words >> out.frames)) return fail("bad frame count");
      ended = true;
    } else {
      return fail("unknown entry '" + key + "'");
    }
  }
  if (number == 0) return fail("empty file");
  // The end line is written last, so its absence shows that the tail of the recording is lost.
  if (!ended) return fail("cut short (no end line)");
  return true;
}

// Both calls run before the results are combined, so a failed save does not keep the preferences
// from being restored.
bool InputRecording::RestoreFiles() const {
  const bool a = WriteOrRemove(Database::SavePath(), hadSave, save);
  const bool b = WriteOrRemove(eng::Preferences::FilePath(), hadPrefs, prefs);
  return a && b;
}

// With entries at frames 3, 3 and 5, frame 3 queues two events, frame 4 none and frame 5 the last.
// The cursor never moves back, so playing again takes a freshly parsed recording.
void InputRecording::Queue(uint64_t frame) {
  while (next_ < entries.size() && entries[next_].frame < frame) ++next_;  // a frame skipped
  for (; next_ < entries.size() && entries[next_].frame == frame; ++next_) eng::Input::Queue(entries[next_].event);
}

// Multiplying from the start, not adding per frame, keeps rounding from piling up: frame 90 at
// 1/60 s is 1.5 s after clockTicks.
void InputRecording::SetClock(uint64_t frame, double frameSeconds) const {
  eng::WallClock::fixedUtcTicks =
      clockTicks + static_cast<int64_t>(static_cast<double>(frame) * frameSeconds * eng::TimeSpan::TicksPerSecond);
}

// An empty file returns the starting value of `h`, so it differs from a missing one.
uint64_t FileFingerprint(const std::string& path) {
  const std::optional<std::string> bytes = eng::ReadFile(path);
  if (!bytes) return 0;
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : *bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace game

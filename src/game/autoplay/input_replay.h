// Replays: a recording holds what a run started from (the dice seed, the first scene, the save
// and preference files as they were) and every input event with the frame it was queued for.
// Played back over the same build with the same fixed frame time, the run comes out the same:
// the same level outcomes, the same coins, the same save. A player's bug report with a replay
// attached is a bug anyone can watch happen.
//
//   InputRecording rec = InputRecording::Begin(seed, scene);   // before the first frame
//   ... each frame: rec.Capture(frame);  (after the input was queued, before the frame runs)
//   rec.Finish(frames); WriteTextFile(path, rec.Text());
//
//   InputRecording rep; if (!InputRecording::Parse(text, rep, error)) ...
//   rep.RestoreFiles();  ... each frame: rep.Queue(frame); ... until frame == rep.frames
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace game {

class InputRecording {
 public:
  struct Entry {
    uint64_t frame = 0;
    eng::Input::Event event;
  };

  uint64_t seed = 0;
  int32_t scene = 0;
  int64_t clockTicks = 0;  // the wall clock (UTC ticks) at the first frame
  // The save and preference files at the start; `hadSave`/`hadPrefs` false when there were none.
  std::string save, prefs;
  bool hadSave = false, hadPrefs = false;
  uint64_t frames = 0;  // how many frames the run lasted
  std::vector<Entry> entries;

  // Starts a recording: notes the seed and scene and reads the files the run starts from.
  static InputRecording Begin(uint64_t seed, int32_t scene);
  // Appends the events queued for `frame`.
  void Capture(uint64_t frame);
  void Finish(uint64_t frameCount) { frames = frameCount; }

  std::string Text() const;
  // False with `error` naming the line for anything malformed; `out` is then unusable.
  static bool Parse(const std::string& text, InputRecording& out, std::string& error);

  // Writes the save and preference files the recording started from (or removes them).
  bool RestoreFiles() const;
  // Queues the recorded events of `frame`; entries are read in order, so call it every frame.
  void Queue(uint64_t frame);
  // Sets the wall clock to where it stood at `frame` of a run of fixed `frameSeconds` frames.
  void SetClock(uint64_t frame, double frameSeconds) const;

 private:
  size_t next_ = 0;
};

// A short fingerprint of a file's bytes (FNV-1a), for comparing saves in logs; 0 when missing.
uint64_t FileFingerprint(const std::string& path);

}  // namespace game

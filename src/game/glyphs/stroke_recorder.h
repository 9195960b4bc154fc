// StrokeRecorder: writes every stroke the glyph reader reads to a file, so templates can be held
// against real players' strokes (`glyphward --record-strokes FILE`, then `glyphward --glyph-report
// --strokes-file FILE`). One JSON object a line, flushed at once, so a game that is killed keeps
// every stroke it took:
//   {"visible":["caret","v"],"read":"caret","best":"caret","score":5.31,"spacing":10.8,
//    "screen":[540,960],"points":[[101.0,440.5],...]}
// `visible` are the glyphs on screen, `read` what the reader made of the stroke (null when
// nothing), `best` its best template even when refused, `points` the stroke in screen pixels (y up)
// as the reader kept them. A line may carry "glyph": the glyph the player meant, when known (a
// designer can add it by hand); the report otherwise guesses it (see ReadRecordedStrokes).
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "engine/core/math.h"
#include "game/glyphs/glyph_recognition.h"

namespace game {

class StrokeRecorder {
 public:
  // Starts writing to `path` (emptied first); false, with the reason in `error`, when it cannot.
  static bool Start(const std::string& path, std::string& error);
  static void Stop();
  // The recorder of this run, or null when strokes are not recorded.
  static StrokeRecorder* Active();

  void Record(std::span<const eng::Vec2> points, const GlyphRecognition::Filter& visible,
              const GlyphRecognition::Match& match, float spacing);
  int recorded() const { return recorded_; }

 private:
  std::FILE* file_ = nullptr;
  std::string line_;  // reused from stroke to stroke
  int recorded_ = 0;
};

}  // namespace game

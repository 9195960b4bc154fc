// StrokeNoise: draws a glyph's template the way a person's finger does, for the autoplay bot,
// scenario tests and the glyph report. A person's trace differs from the template in overall
// rotation, proportions, where a closed shape starts, rounded corners, wobble along the way,
// uneven finger speed (uneven spacing of touch samples) and a small overshoot at the end; each
// `StrokeProfile` says how much. Seeded and deterministic: the same seed draws the same strokes.
//
//   StrokeNoise noise(7);
//   noise.Draw(glyph.Points, StrokeProfile::Novice(), {540, 700}, 280, /*reversed*/ false, stroke);
//   for (eng::Vec2 p : stroke) ...  // one touch sample a frame, screen pixels, y up
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace game {

struct StrokeProfile {
  float rotationDegrees = 0.0f;  // spread (one standard deviation) of the whole stroke's rotation
  float proportion = 0.0f;       // spread of each axis's stretch, as a fraction
  float startShift = 0.0f;       // spread of a closed shape's start along its outline, fraction of it
  float cornerShift = 0.0f;      // spread of where each corner is put, fraction of the glyph's size
  float cornerRounding = 0.0f;   // most of a corner's neighbouring sides that a turn cuts, as a fraction
  float wobble = 0.0f;           // slow sideways drift, fraction of the glyph's size
  float jitter = 0.0f;           // touch-sample noise, fraction of the glyph's size
  float speedVariation = 0.0f;   // 0: even finger speed; 1: samples from a third to twice as far apart
  float overshoot = 0.0f;        // most of the glyph's size the finger runs on past the end
  float sizeSpread = 0.0f;       // spread of the drawn size, as a fraction

  // A player new to the game: measured human strokes, p10 of the own-template score about 3,
  // median about 6, a few percent below the 1.7 acceptance.
  static StrokeProfile Novice();
  // A practised player tracing with care: perfect about a third of the time.
  static StrokeProfile Skilled();
  // The template itself, sampled like a finger but with no noise at all.
  static StrokeProfile Exact() { return {}; }
};

class StrokeNoise {
 public:
  explicit StrokeNoise(uint64_t seed) : rng_(seed) {}

  // Draws `templatePoints` (y up, any scale) as touch samples into `out` (cleared first): centred
  // on `centre`, its larger side about `size` pixels, one sample per frame of a finger moving at
  // a plausible speed (about 40 samples for a glyph). `reversed` draws it from its end. A template
  // of fewer than 2 points yields its points unchanged. Reuses its buffers: allocation-free once
  // warmed up.
  void Draw(std::span<const eng::Vec2> templatePoints, const StrokeProfile& profile, eng::Vec2 centre, float size,
            bool reversed, std::vector<eng::Vec2>& out);

  eng::Rng& rng() { return rng_; }

 private:
  float Gaussian();
  void BuildPath(std::span<const eng::Vec2> points, const StrokeProfile& profile, bool reversed);
  void RoundCorners(float rounding);
  void Sample(const StrokeProfile& profile, std::vector<eng::Vec2>& out);

  eng::Rng rng_;
  std::vector<eng::Vec2> path_;     // the shape as this person means to draw it
  std::vector<eng::Vec2> scratch_;
  std::vector<float> lengths_;      // cumulative arc length along path_
};

// Thins raw touch samples as the glyph reader does: the first sample, then each one further than
// `minSpacing` from the last kept. Appends to `out` after clearing it.
void ThinStroke(std::span<const eng::Vec2> samples, float minSpacing, std::vector<eng::Vec2>& out);

}  // namespace game

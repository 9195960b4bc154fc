// Turns a raw finger stroke into the normalised form the unistroke recognizer compares:
// resampled to a fixed count, rotated to its indicative angle, scaled, centred and flattened
// into a unit vector. Templates and candidates go through exactly the same steps.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace game {

struct PreparedStroke {
  std::vector<eng::Vec2> points;  // resampled, rotated, scaled and centred
  std::vector<float> vector;      // points flattened as x0, y0, x1, y1, ... with unit length
  float angle = 0.0f;             // indicative angle of the stroke as drawn, radians
};

// Resamples `raw` into `out` (cleared first) as points spaced evenly along its path.
// Float rounding usually leaves the walk one point short, so the last raw point is appended
// when fewer than `count` came out. A stroke of zero length yields fewer points, some not
// numbers; such a stroke can never match. A walk that would emit more than `count` points
// (coordinates so large that a step along the path rounds back to where it was) stops at
// count + 1, which likewise never matches, instead of spinning forever.
void Resample(std::span<const eng::Vec2> raw, int count, std::vector<eng::Vec2>& out);

// Runs the whole preparation into `out`, reusing its buffers: once they have held one stroke
// of `count` points, preparing another allocates nothing.
// `size` is the scale reference: each axis is multiplied by (its extent / size). That makes the
// axis ratio the square of the stroke's aspect ratio instead of squaring the box; the glyph
// thresholds are tuned against the scores this gives, so it stays. A box of zero width or
// height collapses that axis to a line rather than dividing by zero.
void PrepareStroke(std::span<const eng::Vec2> raw, int count, float size, PreparedStroke& out);

}  // namespace game

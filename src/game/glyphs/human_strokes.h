// People's strokes of the shapes whose hand-drawn form strays from any one tidy template. Play
// tests showed what people really draw for two of them:
//   - pigtail: a nearly level stroke from the left that curls up into one tall anticlockwise loop
//     filling the upper three quarters, crosses itself low (in the lowest quarter) and leaves to
//     the right along the bottom at about the height it started; about 1.4 times as wide as tall;
//   - check: a short arm down to the right, then a long arm up to the right, the arms' lengths and
//     slopes varying a lot from person to person.
// Each model picks that one person's shape (proportions, loop size, where the loop crosses, arm
// lengths and slopes) from the spread seen in people, and knows nothing of the game's templates,
// so the glyph report can hold a template against people rather than against itself. The autoplay
// bot draws these shapes through the models too.
//
//   HumanHand hand(seed);
//   hand.Draw(glyph.Id, glyph.Points, StrokeProfile::Novice(), {540, 700}, 280, false, stroke);
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/glyphs/stroke_noise.h"

namespace game {

// The shape one person means to draw for `glyphId` (y up, about 100 units tall, drawing order),
// chosen with `rng`; false, leaving `out` empty, for an id without a model.
bool IntendedHumanStroke(std::string_view glyphId, eng::Rng& rng, std::vector<eng::Vec2>& out);

// Draws glyphs as people do: through the glyph's human stroke model where it has one, else from its
// template, and then with a finger's noise (StrokeNoise) either way. Allocation-free once warmed up.
class HumanHand {
 public:
  explicit HumanHand(uint64_t seed) : noise_(seed) {}

  void Draw(std::string_view glyphId, std::span<const eng::Vec2> templatePoints, const StrokeProfile& profile,
            eng::Vec2 centre, float size, bool reversed, std::vector<eng::Vec2>& out);

  eng::Rng& rng() { return noise_.rng(); }

 private:
  StrokeNoise noise_;
  std::vector<eng::Vec2> intended_;
};

}  // namespace game

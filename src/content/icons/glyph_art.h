// The glyphs' pictures, painted from their own template points: a glowing cream stroke with a
// warm halo, and a coral dot where the stroke starts, on a transparent ground so the same
// picture sits on a shield, a card or a reward. Installed as GlyphConfig's painter, so every
// definition read without a "Sprite" gets one; each is also registered as "Glyphs/<id>".
#pragma once

#include <memory>
#include <span>

#include "engine/core/math.h"

namespace eng {
struct Sprite;
}

namespace content::art {

// A square picture `size` pixels across of the stroke through `points` (y up), fitted with its
// proportions kept.
std::shared_ptr<eng::Sprite> PaintGlyph(std::span<const eng::Vec2> points, int size = 128);

}  // namespace content::art

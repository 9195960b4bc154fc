#pragma once

// What every painted 128-pixel icon of the base world shares: its size, its drop shadow and the
// ink of its outlines, so item, worker and site icons read as one set.

#include "content/ui/palette.h"
#include "engine/core/color.h"

namespace content::icons {

inline constexpr int kIconSize = 128;
inline constexpr eng::Color kIconShadow = palette::kNight.WithAlpha(0.35f);
inline constexpr eng::Color kIconOutline = eng::Color::Hex(0x2B2436);

}  // namespace content::icons

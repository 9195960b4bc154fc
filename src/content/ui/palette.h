// The game's colours: a deep teal night, warm sand, and four accents from warm to cool. Every
// screen draws from these so the scenes read as one game.
#pragma once

#include "engine/core/color.h"

namespace content::palette {

inline constexpr eng::Color kNight = eng::Color::Hex(0x16303D);
inline constexpr eng::Color kSky = eng::Color::Hex(0x1D3B4A);
inline constexpr eng::Color kDusk = eng::Color::Hex(0x2B5566);
inline constexpr eng::Color kSand = eng::Color::Hex(0xF2E3C6);
inline constexpr eng::Color kSandEdge = eng::Color::Hex(0xD9C49F);
inline constexpr eng::Color kTeal = eng::Color::Hex(0x2A9D8F);
inline constexpr eng::Color kYellow = eng::Color::Hex(0xE9C46A);
inline constexpr eng::Color kOrange = eng::Color::Hex(0xF4A261);
inline constexpr eng::Color kCoral = eng::Color::Hex(0xE76F51);
inline constexpr eng::Color kNavy = eng::Color::Hex(0x264653);
inline constexpr eng::Color kCream = eng::Color::Hex(0xFFF8EC);
inline constexpr eng::Color kMuted = eng::Color::Hex(0xA9C1C9);

}  // namespace content::palette

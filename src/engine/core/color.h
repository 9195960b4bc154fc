// RGBA colour with float channels in [0, 1] (values outside are allowed and clamped when drawn).
#pragma once

#include <cstdint>

namespace eng {

// Starts as opaque white, so multiplying by a default colour changes nothing. The arithmetic
// treats alpha like the other channels and clamps nothing.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1.0f) {
    // 0xFF8000 gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0.
    return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha);
  }
  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
  constexpr Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
  // Alpha is scaled too: White() * 0.5f is half transparent, not an opaque grey.
  constexpr Color operator*(float k) const { return Color(r * k, g * k, b * k, a * k); }
  constexpr Color operator+(const Color& o) const { return Color(r + o.r, g + o.g, b + o.b, a + o.a); }
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return Color(1, 1, 1, 1); }
  static constexpr Color Black() { return Color(0, 0, 0, 1); }
  static constexpr Color Clear() { return Color(0, 0, 0, 0); }
};

// t is not limited to [0, 1]: from 0.2 to 0.6, t = 0.5 gives 0.4 and t = 2 gives 1.0.
inline Color LerpColor(const Color& a, const Color& b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace eng

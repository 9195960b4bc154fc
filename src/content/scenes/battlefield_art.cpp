#include "content/scenes/battlefield_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui/palette.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::battlefield_art {

namespace {

using eng::Color;
using eng::Paint;
using eng::Vec2;

constexpr float kTau = 6.28318530718f;

Color Mix(const Color& a, const Color& b, float t) {
  // The clamp lets callers run past the end of a blend: the lowest row of Earth asks for (24 -
  // 5.6) / 14 = 1.31 and simply gets b.
  t = std::clamp(t, 0.0f, 1.0f);
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// A ridge line that repeats exactly over the image width: whole-period sines only, so the left
// and right edges meet when two backdrops stand side by side.
struct Ridge {
  struct Wave {
    int periods;
    float amplitude;
    float phase;
  };
  // The base and the amplitudes are fractions of the image height, with u running from 0 to 1
  // across the width. Base plus all amplitudes should stay below 1 or peaks are cut off; FarRange
  // reaches at most 0.55 + 0.32 = 0.87. Phases may be anything, since they do not affect the
  // joining of the edges.
  float base;
  std::vector<Wave> waves;
  float At(float u) const {
    float h = base;
    for (const Wave& w : waves) h += w.amplitude * std::sin(kTau * (u * static_cast<float>(w.periods)) + w.phase);
    return h;
  }
};

// Fills every column below the ridge with a vertical gradient, anti-aliasing the top pixel;
// much cheaper than a polygon fill over a wide image.
void FillBelowRidge(eng::Image& img, const Ridge& ridge, const Color& top, const Color& bottom, float rimWidth,
                    const Color& rim) {
  for (int x = 0; x < img.width; ++x) {
    const float h = ridge.At((static_cast<float>(x) + 0.5f) / static_cast<float>(img.width)) * static_cast<float>(img.height);
    // The number of rows wholly under the ridge, limited to the image. For h = 100.3, rows 0 to 99
    // are solid and row 100 gets 30 % of its alpha below.
    const int full = std::clamp(static_cast<int>(std::floor(h)), 0, img.height);
    for (int y = 0; y < full; ++y) {
      Color c = Mix(bottom, top, static_cast<float>(y) / std::max(1.0f, h));
      // The rim is strongest at the crest and fades downwards. With h = 100.3 and a width of 3,
      // row 99 is 1.3 below the ridge and takes 57 % rim colour, while row 97 is 3.3 below and
      // takes none.
      if (h - static_cast<float>(y) < rimWidth) c = Mix(c, rim, 1.0f - (h - static_cast<float>(y)) / rimWidth);
      img.SetPixel(x, y, c);
    }
    // A ridge at or above the top edge has no partly covered row, and writing one would fall
    // outside the image.
    if (full < img.height) {
      const float coverage = h - static_cast<float>(full);
      Color c = rimWidth > 0.0f ? rim : top;
      c.a *= coverage;
      img.SetPixel(x, full, c);
    }
  }
}

}  // namespace

std::shared_ptr<eng::Sprite> DuskSky() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/DuskSky", 0, [] {
    eng::Image img(240, 340);
    eng::ImagePainter p(img);
    // Warm glow low over the horizon, deepening to the game's night teal overhead.
    const Color horizon = Color::Hex(0xF4B77E);
    const Color low = Color::Hex(0xD9826A);
    const Color mid = Color::Hex(0x5B5A7A);
    const Color high = palette::kNight;
    for (int y = 0; y < img.height; ++y) {
      const float t = static_cast<float>(y) / static_cast<float>(img.height - 1);
      Color c = t < 0.42f ? palette::kNavy : t < 0.55f ? Mix(horizon, low, (t - 0.42f) / 0.13f)
                : t < 0.72f                            ? Mix(low, mid, (t - 0.55f) / 0.17f)
                                                       : Mix(mid, high, (t - 0.72f) / 0.28f);
      for (int x = 0; x < img.width; ++x) img.SetPixel(x, y, c);
    }
    const Vec2 stars[] = {{22, 318}, {64, 300}, {118, 330}, {170, 312}, {214, 326}, {196, 286},
                          {40, 276}, {90, 268}, {150, 282}, {230, 264}, {10, 296}, {132, 306}};
    for (size_t i = 0; i < std::size(stars); ++i)
      p.SoftCircle(stars[i], i % 4 == 0 ? 1.5f : 0.9f, 1.0f, Paint::Solid(palette::kCream.WithAlpha(i % 2 ? 0.5f : 0.8f)));
    return eng::MakeSprite(std::move(img), "DuskSky", 10.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> FarRange() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/FarRange", 0, [] {
    eng::Image img(2048, 358);
    const Ridge ridge{0.55f, {{3, 0.16f, 0.4f}, {7, 0.09f, 1.9f}, {13, 0.05f, 0.7f}, {29, 0.02f, 2.6f}}};
    FillBelowRidge(img, ridge, Color::Hex(0x8A6F8E), Color::Hex(0xC7937F), 3.0f, Color::Hex(0xF0C2A0));
    // Snow caps where the ridge climbs highest.
    for (int x = 0; x < img.width; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(img.width);
      const float h = ridge.At(u) * static_cast<float>(img.height);
      if (h < 0.78f * static_cast<float>(img.height)) continue;
      const float depth = (h - 0.78f * static_cast<float>(img.height)) * 0.6f;
      for (int y = static_cast<int>(h - depth); y < static_cast<int>(h); ++y)
        img.SetPixel(x, y, Mix(img.GetPixel(x, y), Color::Hex(0xF6E1D3), 0.85f));
    }
    return eng::MakeSprite(std::move(img), "FarRange", 2048.0f / kRangeWidth, Vec2(0.5f, 0.0f));
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> NearHills() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/NearHills", 0, [] {
    eng::Image img(2048, 205);
    const Ridge ridge{0.5f, {{4, 0.14f, 2.2f}, {9, 0.08f, 0.3f}, {19, 0.04f, 1.1f}}};
    FillBelowRidge(img, ridge, Color::Hex(0x3E6B62), Color::Hex(0x2A4E4F), 2.0f, Color::Hex(0x7FA58A));
    // Dark pines dotted along the crest.
    eng::ImagePainter p(img);
    for (int i = 0; i < 46; ++i) {
      const float u = (static_cast<float>(i) + 0.37f * static_cast<float>((i * 7) % 5)) / 46.0f;
      const float x = u * static_cast<float>(img.width);
      const float h = ridge.At(u) * static_cast<float>(img.height);
      const float tall = 18.0f + static_cast<float>((i * 13) % 9) * 2.0f;
      p.FillPolygon({{x - tall * 0.28f, h - 6.0f}, {x + tall * 0.28f, h - 6.0f}, {x, h + tall}},
                    Paint::Solid(Color::Hex(0x22403F)));
    }
    return eng::MakeSprite(std::move(img), "NearHills", 2048.0f / kRangeWidth, Vec2(0.5f, 0.0f));
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> Earth() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/Earth", 0, [] {
    // 20 pixels a unit: the field is soft colour, the strata below are wide bands.
    eng::Image img(800, 480);
    const float H = static_cast<float>(img.height);
    const Color grassTop = Color::Hex(0x9DBE6E);
    const Color grass = Color::Hex(0x6E9A57);
    const Color field = Color::Hex(0x58804C);
    const Color soil = Color::Hex(0x4A3B3A);
    const Color deep = Color::Hex(0x1E2430);
    for (int y = 0; y < img.height; ++y) {
      const float fromTop = (H - static_cast<float>(y)) / 20.0f;  // units below the top edge
      Color c;
      if (fromTop < 0.25f) {
        c = grassTop;
      } else if (fromTop < 5.0f) {
        c = Mix(grass, field, (fromTop - 0.25f) / 4.75f);  // the field the units walk on
      } else if (fromTop < 5.6f) {
        c = Mix(field, soil, (fromTop - 5.0f) / 0.6f);
      } else {
        // Earth in gentle strata, darkening with depth so a glowing stroke stands out on it.
        const float band = 0.5f + 0.5f * std::sin(fromTop * 1.7f);
        c = Mix(Mix(soil, deep, (fromTop - 5.6f) / 14.0f), deep, 0.15f * band);
      }
      for (int x = 0; x < img.width; ++x) img.SetPixel(x, y, c);
    }
    eng::ImagePainter p(img);
    // Pebbles and roots in the earth.
    for (int i = 0; i < 70; ++i) {
      const float x = static_cast<float>((i * 173) % img.width);
      const float y = 20.0f + static_cast<float>((i * 97) % 330);
      const float r = 2.0f + static_cast<float>((i * 31) % 5);
      p.FillPolygon(eng::ImagePainter::RegularPolygon(Vec2(x, y), r, 5 + i % 3, static_cast<float>(i * 37)),
                    Paint::Solid(Color::Hex(0x3A3034).WithAlpha(0.6f)));
      p.FillCircle(Vec2(x - r * 0.25f, y + r * 0.3f), r * 0.35f, Paint::Solid(Color::Hex(0x6A5A56).WithAlpha(0.35f)));
    }
    return eng::MakeSprite(std::move(img), "Earth", 20.0f, Vec2(0.5f, 1.0f));
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> GrassTuft() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/GrassTuft", 0, [] {
    eng::Image img(64, 48);
    eng::ImagePainter p(img);
    const Paint blade = Paint::Linear(Color::Hex(0x3F6E45), Vec2(32, 0), Color::Hex(0xB7D37F), Vec2(32, 44));
    p.FillPolygon({{14, 0}, {22, 0}, {8, 40}}, blade);
    p.FillPolygon({{26, 0}, {36, 0}, {32, 46}}, blade);
    p.FillPolygon({{40, 0}, {48, 0}, {56, 36}}, blade);
    p.FillPolygon({{20, 0}, {28, 0}, {20, 30}}, blade);
    return eng::MakeSprite(std::move(img), "GrassTuft", 64.0f, Vec2(0.5f, 0.0f));
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> Boulder() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/Boulder", 0, [] {
    eng::Image img(96, 64);
    eng::ImagePainter p(img);
    p.FillPolygon({{4, 0}, {92, 0}, {84, 30}, {62, 54}, {30, 58}, {12, 34}},
                  Paint::Linear(Color::Hex(0x6F7480), Vec2(30, 58), Color::Hex(0x41444F), Vec2(70, 0)));
    p.FillPolygon({{30, 58}, {62, 54}, {50, 40}, {26, 44}}, Paint::Solid(Color::Hex(0x9499A3).WithAlpha(0.8f)));
    return eng::MakeSprite(std::move(img), "Boulder", 68.0f, Vec2(0.5f, 0.0f));
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> PineTree() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/PineTree", 0, [] {
    eng::Image img(80, 160);
    eng::ImagePainter p(img);
    p.FillRoundedRect(eng::Rect{35, 0, 10, 30}, 2.0f, Paint::Solid(Color::Hex(0x5A3F33)));
    const Paint needles = Paint::Linear(Color::Hex(0x2F5B49), Vec2(20, 20), Color::Hex(0x5E9068), Vec2(60, 150));
    p.FillPolygon({{2, 24}, {78, 24}, {40, 96}}, needles);
    p.FillPolygon({{10, 64}, {70, 64}, {40, 130}}, needles);
    p.FillPolygon({{18, 100}, {62, 100}, {40, 158}}, needles);
    return eng::MakeSprite(std::move(img), "PineTree", 50.0f, Vec2(0.5f, 0.0f));
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> Moon() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/Moon", 0, [] {
    eng::Image img(96, 96);
    eng::ImagePainter p(img);
    p.SoftCircle(Vec2(48, 48), 34.0f, 12.0f, Paint::Solid(Color::Hex(0xFFE7C2).WithAlpha(0.3f)));
    p.FillCircle(Vec2(48, 48), 26.0f, Paint::Radial(Color::Hex(0xFFF6E3), Vec2(42, 54), Color::Hex(0xF5D9B0), 30.0f));
    p.FillCircle(Vec2(56, 42), 5.0f, Paint::Solid(Color::Hex(0xE9C99E).WithAlpha(0.6f)));
    p.FillCircle(Vec2(40, 58), 3.5f, Paint::Solid(Color::Hex(0xE9C99E).WithAlpha(0.6f)));
    return eng::MakeSprite(std::move(img), "Moon", 32.0f);
  });
  return sprite;
}

}  // namespace content::battlefield_art

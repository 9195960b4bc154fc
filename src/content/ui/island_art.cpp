#include "content/ui/island_art.h"

#include <cmath>
#include <vector>

#include "content/ui/palette.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::island_art {

namespace {
using eng::Color;
using eng::Paint;
using eng::Vec2;
}  // namespace

std::shared_ptr<eng::Sprite> IslandIcon() {
  static std::shared_ptr<eng::Sprite> sprite = [] {
    eng::Image img(160, 160);
    eng::ImagePainter p(img);
    const Vec2 c(80.0f, 80.0f);
    p.FillCircle(c, 74.0f, Paint::Radial(Color::Hex(0x6FDCD0), c, Color::Hex(0x2BAFC0), 74.0f));
    p.StrokeCircle(c, 70.0f, 4.0f, Paint::Solid(palette::kCream.WithAlpha(0.5f)));
    // Sand, grass, and a palm leaning over them: a mound rising out of the sea.
    auto mound = [](float radius, float base) {
      std::vector<Vec2> points;
      for (int i = 0; i <= 24; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 24.0f;
        points.emplace_back(80.0f + std::cos(a) * radius, base + std::sin(a) * radius * 0.55f);
      }
      return points;
    };
    p.FillPolygon(mound(50.0f, 40.0f), Paint::Solid(Color::Hex(0xF3DFAE)));
    p.FillPolygon(mound(38.0f, 46.0f), Paint::Solid(Color::Hex(0x8CC866)));
    p.StrokePolyline({Vec2(26.0f, 38.0f), Vec2(134.0f, 38.0f)}, 5.0f, Paint::Solid(palette::kCream.WithAlpha(0.8f)));
    p.StrokePolyline({Vec2(72.0f, 44.0f), Vec2(78.0f, 78.0f), Vec2(90.0f, 110.0f)}, 9.0f, Paint::Solid(Color::Hex(0x8A5A3B)));
    const Vec2 top(90.0f, 112.0f);
    for (Vec2 tip : {Vec2(54.0f, 104.0f), Vec2(122.0f, 100.0f), Vec2(70.0f, 132.0f), Vec2(116.0f, 128.0f), Vec2(94.0f, 138.0f)})
      p.StrokePolyline({top, (top + tip) * 0.5f + Vec2(0.0f, 6.0f), tip}, 11.0f, Paint::Solid(Color::Hex(0x4FA64A)));
    p.FillCircle(top, 6.0f, Paint::Solid(Color::Hex(0x6B4A2F)));
    return eng::MakeSprite(std::move(img), "IslandIcon", 100.0f);
  }();
  return sprite;
}

std::shared_ptr<eng::Sprite> HomeIcon() {
  static std::shared_ptr<eng::Sprite> sprite = [] {
    eng::Image img(128, 128);
    eng::ImagePainter p(img);
    const Paint cream = Paint::Solid(palette::kCream);
    p.FillPolygon({Vec2(14.0f, 64.0f), Vec2(64.0f, 112.0f), Vec2(114.0f, 64.0f)}, cream);
    p.FillRoundedRect(eng::Rect{30.0f, 16.0f, 68.0f, 56.0f}, 6.0f, cream);
    p.FillRoundedRect(eng::Rect{54.0f, 16.0f, 20.0f, 30.0f}, 4.0f, Paint::Solid(palette::kTeal));
    return eng::MakeSprite(std::move(img), "HomeIcon", 100.0f);
  }();
  return sprite;
}

std::shared_ptr<eng::Sprite> JoystickRing() {
  static std::shared_ptr<eng::Sprite> sprite = [] {
    eng::Image img(256, 256);
    eng::ImagePainter p(img);
    const Vec2 c(128.0f, 128.0f);
    p.FillCircle(c, 122.0f, Paint::Solid(Color::White().WithAlpha(0.22f)));
    p.StrokeCircle(c, 118.0f, 9.0f, Paint::Solid(Color::White().WithAlpha(0.85f)));
    return eng::MakeSprite(std::move(img), "JoystickRing", 100.0f);
  }();
  return sprite;
}

std::shared_ptr<eng::Sprite> JoystickKnob() {
  static std::shared_ptr<eng::Sprite> sprite = [] {
    eng::Image img(128, 128);
    eng::ImagePainter p(img);
    const Vec2 c(64.0f, 64.0f);
    p.SoftCircle(c + Vec2(0.0f, -5.0f), 58.0f, 8.0f, Paint::Solid(Color::Black().WithAlpha(0.25f)));
    p.FillCircle(c, 54.0f, Paint::Radial(Color::White(), c + Vec2(-14.0f, 16.0f), Color::Hex(0xDDE8EA), 60.0f));
    return eng::MakeSprite(std::move(img), "JoystickKnob", 100.0f);
  }();
  return sprite;
}

}  // namespace content::island_art

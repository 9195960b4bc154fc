#include "content/ui/art.h"

#include <iterator>
#include <vector>

#include "content/ui/palette.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::art {

namespace {
using eng::Color;
using eng::Paint;
using eng::Vec2;
}  // namespace

std::shared_ptr<eng::Sprite> WardEmblem() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/WardEmblem", 0, [] {
    eng::Image img(256, 256);
    eng::ImagePainter p(img);
    const Vec2 c(128.0f, 128.0f);
    p.SoftCircle(c, 118.0f, 10.0f, Paint::Solid(palette::kTeal.WithAlpha(0.25f)));
    p.FillCircle(c, 104.0f, Paint::Radial(palette::kDusk, Vec2(104.0f, 156.0f), palette::kNavy, 120.0f));
    p.StrokeCircle(c, 104.0f, 7.0f, Paint::Solid(palette::kCream));
    p.StrokeCircle(c, 88.0f, 2.5f, Paint::Solid(palette::kCream.WithAlpha(0.45f)));
    // The glyph: a triangle traced in one stroke, as a finger would draw it on a shield.
    std::vector<Vec2> glyph = eng::ImagePainter::RegularPolygon(Vec2(c.x, c.y - 8.0f), 58.0f, 3, 90.0f);
    glyph.push_back(glyph.front());
    p.StrokePolyline(glyph, 26.0f, Paint::Solid(palette::kNight.WithAlpha(0.35f)));
    p.StrokePolyline(glyph, 16.0f, Paint::Linear(palette::kYellow, Vec2(90, 190), palette::kCoral, Vec2(170, 60)));
    p.FillCircle(glyph.front(), 11.0f, Paint::Solid(palette::kCream));
    return eng::MakeSprite(std::move(img), "WardEmblem", 100.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> NightBackdrop() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/NightBackdrop", 0, [] {
    // A quarter of the reference screen: stretched over it, the gradient stays smooth and the
    // stars stay small.
    eng::Image img(270, 480);
    eng::ImagePainter p(img);
    p.Clear(palette::kNight);
    p.FillRoundedRect(eng::Rect{-10.0f, -10.0f, 290.0f, 500.0f}, 0.0f,
                      Paint::Linear(palette::kDusk, Vec2(135, 0), palette::kNight, Vec2(135, 440)));
    const Vec2 stars[] = {{36, 420}, {92, 452}, {210, 438}, {246, 384}, {174, 360}, {54, 336}, {228, 300},
                          {120, 396}, {18, 264}, {150, 470}, {262, 456}, {84, 290}};
    for (size_t i = 0; i < std::size(stars); ++i)
      p.SoftCircle(stars[i], i % 3 == 0 ? 1.6f : 1.0f, 1.0f, Paint::Solid(palette::kCream.WithAlpha(i % 2 ? 0.45f : 0.7f)));
    return eng::MakeSprite(std::move(img), "NightBackdrop", 100.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> Coin() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/Coin", 0, [] {
    eng::Image img(96, 96);
    eng::ImagePainter p(img);
    p.FillCircle(Vec2(48, 45), 42, Paint::Solid(Color::Hex(0xC98A2E)));
    p.FillCircle(Vec2(48, 50), 40, Paint::Radial(Color::Hex(0xFFE9A8), Vec2(38, 62), palette::kYellow, 48.0f));
    p.StrokeCircle(Vec2(48, 50), 29, 4.0f, Paint::Solid(Color::Hex(0xD9A441)));
    p.StrokeCircle(Vec2(48, 48), 40, 3.0f, Paint::Solid(palette::kCream));
    return eng::MakeSprite(std::move(img), "Coin", 100.0f);
  });
  return sprite;
}

}  // namespace content::art

#include "content/ui/hud_art.h"

#include "content/ui/palette.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::hud_art {

namespace {
using eng::Color;
using eng::Paint;
using eng::Vec2;
}  // namespace

std::shared_ptr<eng::Sprite> LevelNode() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/LevelNode", 0, [] {
    eng::Image img(128, 128);
    eng::ImagePainter p(img);
    const Vec2 c(64, 64);
    p.SoftCircle(Vec2(64, 58), 58.0f, 8.0f, Paint::Solid(Color(0.0f, 0.0f, 0.0f, 0.35f)));
    p.FillCircle(c, 56.0f, Paint::Solid(Color::White()));
    p.FillCircle(c, 46.0f, Paint::Radial(Color(1.0f, 1.0f, 1.0f, 1.0f), Vec2(54, 80), Color(0.78f, 0.8f, 0.84f, 1.0f), 56.0f));
    p.StrokeCircle(c, 46.0f, 3.0f, Paint::Solid(Color(0.6f, 0.62f, 0.68f, 1.0f)));
    return eng::MakeSprite(std::move(img), "LevelNode", 100.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> BossMark() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/BossMark", 0, [] {
    eng::Image img(128, 128);
    eng::ImagePainter p(img);
    const Color horn = palette::kCream;
    const Color helm = palette::kCoral;
    const Color dark = Color::Hex(0x5A1E1A);
    // Horns sweeping up from the sides of the helm.
    p.FillPolygon({{30, 64}, {44, 70}, {26, 112}, {16, 96}}, Paint::Solid(horn));
    p.FillPolygon({{98, 64}, {84, 70}, {102, 112}, {112, 96}}, Paint::Solid(horn));
    p.FillPolygon({{28, 40}, {100, 40}, {104, 72}, {88, 96}, {40, 96}, {24, 72}},
                  Paint::Linear(Color::Hex(0xF08A6C), Vec2(64, 96), helm, Vec2(64, 40)));
    p.FillRoundedRect(eng::Rect{40, 58, 48, 12}, 6.0f, Paint::Solid(dark));  // the eye slit
    p.FillPolygon({{58, 40}, {70, 40}, {66, 22}, {62, 22}}, Paint::Solid(helm));
    p.StrokePolygon({{28, 40}, {100, 40}, {104, 72}, {88, 96}, {40, 96}, {24, 72}}, 4.0f, Paint::Solid(dark));
    return eng::MakeSprite(std::move(img), "BossMark", 100.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> CompletedMark() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/CompletedMark", 0, [] {
    eng::Image img(64, 64);
    eng::ImagePainter p(img);
    p.FillCircle(Vec2(32, 32), 28.0f, Paint::Solid(palette::kTeal));
    p.StrokePolyline({{18, 33}, {28, 22}, {47, 43}}, 7.0f, Paint::Solid(palette::kCream));
    return eng::MakeSprite(std::move(img), "CompletedMark", 100.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> PathDots() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/PathDots", 0, [] {
    eng::Image img(96, 24);
    eng::ImagePainter p(img);
    for (int i = 0; i < 4; ++i) p.FillCircle(Vec2(12.0f + 24.0f * static_cast<float>(i), 12.0f), 5.0f, Paint::Solid(Color::White()));
    return eng::MakeSprite(std::move(img), "PathDots", 100.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> Pill() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/Pill", 0, [] {
    eng::Image img(128, 64);
    eng::ImagePainter p(img);
    p.FillRoundedRect(eng::Rect{2, 2, 124, 60}, 30.0f, Paint::Solid(Color::White()));
    auto s = eng::MakeSprite(std::move(img), "Pill", 100.0f);
    s->border = eng::Vec4(32.0f, 30.0f, 32.0f, 30.0f);
    return s;
  });
  return sprite;
}

}  // namespace content::hud_art

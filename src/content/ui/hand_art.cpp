#include "content/ui/hand_art.h"

#include <vector>

#include "content/ui/palette.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::art {

namespace {

using eng::Color;
using eng::ImagePainter;
using eng::Paint;
using eng::Vec2;

constexpr int kSize = 256;
constexpr float kOutline = 12.0f;

// The glove is built from capsules: each is drawn once wide in the outline colour, then the
// cream on top, so the outline stays around the whole hand and not between its parts.
struct Capsule {
  Vec2 from, to;
  float width;
};

std::shared_ptr<eng::Sprite> PaintHand() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  p.Clear(Color(0, 0, 0, 0));
  const Capsule parts[] = {
      {{110, 120}, {110, 222}, 44},  // the pointing finger
      {{124, 78}, {150, 92}, 96},    // the palm
      {{142, 126}, {176, 122}, 40},  // the folded fingers, top to bottom
      {{150, 96}, {184, 92}, 38},
      {{150, 66}, {180, 64}, 36},
      {{92, 108}, {76, 66}, 40},     // the thumb
      {{118, 30}, {158, 30}, 70},    // the cuff's base
  };
  const Paint outline = Paint::Solid(palette::kNight);
  for (const Capsule& c : parts) p.StrokePolyline({c.from, c.to}, c.width + 2.0f * kOutline, outline);
  // A drop of shadow to the lower right lifts the glove off the button under it.
  const Paint glove = Paint::Linear(palette::kCream, Vec2(100, 230), palette::kSand, Vec2(170, 40));
  for (const Capsule& c : parts) p.StrokePolyline({c.from, c.to}, c.width, glove);
  // Creases between the folded fingers and a cuff band in the game's warm accent.
  p.StrokePolyline({{140, 108}, {182, 106}}, 4.0f, Paint::Solid(palette::kSandEdge));
  p.StrokePolyline({{142, 80}, {180, 78}}, 4.0f, Paint::Solid(palette::kSandEdge));
  p.FillRoundedRect(eng::Rect{84, 4, 108, 34}, 14.0f, Paint::Solid(palette::kOrange));
  p.StrokeRoundedRect(eng::Rect{84, 4, 108, 34}, 14.0f, 6.0f, Paint::Solid(palette::kNight));
  // The fingertip's glint.
  p.SoftCircle(Vec2(102, 210), 8.0f, 6.0f, Paint::Solid(Color(1, 1, 1, 0.7f)));
  return eng::MakeSprite(std::move(img), "PointingHand");
}

std::shared_ptr<eng::Sprite> PaintRing() {
  eng::Image img(128, 128);
  ImagePainter p(img);
  p.Clear(Color(0, 0, 0, 0));
  p.SoftCircle(Vec2(64, 64), 40.0f, 24.0f, Paint::Solid(palette::kYellow.WithAlpha(0.35f)));
  p.StrokeCircle(Vec2(64, 64), 48.0f, 8.0f, Paint::Solid(palette::kCream));
  return eng::MakeSprite(std::move(img), "TapRing");
}

}  // namespace

std::shared_ptr<eng::Sprite> PointingHand() {
  static std::shared_ptr<eng::Sprite> hand = eng::CachedSprite("Art/PointingHand", 0, PaintHand);
  return hand;
}

std::shared_ptr<eng::Sprite> TapRing() {
  static std::shared_ptr<eng::Sprite> ring = eng::CachedSprite("Art/TapRing", 0, PaintRing);
  return ring;
}

}  // namespace content::art

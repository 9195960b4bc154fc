#include "content/ui/settings_art.h"

#include <cmath>
#include <vector>

#include "content/ui/palette.h"
#include "engine/core/math.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::art {

namespace {

using eng::Color;
using eng::ImagePainter;
using eng::Paint;
using eng::Vec2;

constexpr int kSize = 128;
const Paint kLine = Paint::Solid(palette::kCream);

// Both ends are included, so the default 14 steps give 15 points; from -45 to 45 degrees they lie
// about 6.4 degrees apart. `steps` is a divisor and must be above zero.
std::vector<Vec2> ArcPoints(Vec2 c, float r, float fromDeg, float toDeg, int steps = 14) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * eng::kDeg2Rad;
    points.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return points;
}

template <class PaintFn>
std::shared_ptr<eng::Sprite> Painted(const char* name, PaintFn paint) {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  p.Clear(Color(0, 0, 0, 0));
  // The painter draws into `img`, so all painting has to be done before the image is moved into
  // the sprite.
  paint(p);
  return eng::MakeSprite(std::move(img), name);
}

std::shared_ptr<eng::Sprite> PaintGear() {
  return Painted("Gear", [](ImagePainter& p) {
    const Vec2 c(64, 64);
    std::vector<Vec2> outline;
    constexpr int kTeeth = 8;
    for (int i = 0; i < kTeeth * 4; ++i) {
      // Each tooth: two points on the outer radius, two on the inner, slightly tapered.
      const float step = 360.0f / (kTeeth * 4);
      // The step is 11.25 degrees; the half-step offset puts the first tooth's outer points at
      // 5.625 and 16.875 degrees.
      const float a = (static_cast<float>(i) * step + 0.5f * step) * eng::kDeg2Rad;
      // Points 0 and 1 of each group of four lie at radius 54, points 2 and 3 at 41, so 32 points
      // make eight teeth.
      const float r = (i % 4 == 0 || i % 4 == 1) ? 54.0f : 41.0f;
      outline.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    p.FillPolygon(outline, kLine);
    // The hub is a navy disc painted over the gear, not a transparent hole.
    p.FillCircle(c, 18.0f, Paint::Solid(palette::kNavy));
  });
}

std::shared_ptr<eng::Sprite> PaintCross() {
  return Painted("CloseCross", [](ImagePainter& p) {
    p.StrokePolyline({{34, 34}, {94, 94}}, 14.0f, kLine);
    p.StrokePolyline({{34, 94}, {94, 34}}, 14.0f, kLine);
  });
}

std::shared_ptr<eng::Sprite> PaintNote() {
  return Painted("MusicNote", [](ImagePainter& p) {
    p.FillPolygon({{48, 96}, {104, 110}, {104, 94}, {48, 80}}, kLine);  // the beam
    p.StrokePolyline({{52, 92}, {52, 34}}, 9.0f, kLine);
    p.StrokePolyline({{100, 104}, {100, 46}}, 9.0f, kLine);
    p.FillCircle(Vec2(40, 32), 15.0f, kLine);
    p.FillCircle(Vec2(88, 44), 15.0f, kLine);
  });
}

std::shared_ptr<eng::Sprite> PaintSpeaker() {
  return Painted("Speaker", [](ImagePainter& p) {
    p.FillPolygon({{18, 48}, {40, 48}, {70, 24}, {70, 104}, {40, 80}, {18, 80}}, kLine);
    // Both waves share the centre of the cone's right edge; at width 8 they cover radii 18 to 26
    // and 36 to 44, leaving a clear gap.
    p.StrokePolyline(ArcPoints(Vec2(70, 64), 22.0f, -45.0f, 45.0f), 8.0f, kLine);
    p.StrokePolyline(ArcPoints(Vec2(70, 64), 40.0f, -45.0f, 45.0f), 8.0f, kLine);
  });
}

std::shared_ptr<eng::Sprite> PaintVibration() {
  return Painted("Vibration", [](ImagePainter& p) {
    p.StrokeRoundedRect(eng::Rect{42, 18, 44, 92}, 10.0f, 8.0f, kLine);
    p.FillCircle(Vec2(64, 30), 4.0f, kLine);
    for (float side : {-1.0f, 1.0f}) {
      // Mirrors one zigzag to both sides: x is 28 or 100, and its outer points reach 20 or 108.
      const float x = 64.0f + side * 36.0f;
      p.StrokePolyline({{x, 88}, {x + side * 8.0f, 76}, {x, 64}, {x + side * 8.0f, 52}, {x, 40}}, 6.0f, kLine);
    }
  });
}

}  // namespace

std::shared_ptr<eng::Sprite> Gear() {
  static std::shared_ptr<eng::Sprite> s = eng::CachedSprite("Art/Gear", 0, PaintGear);
  return s;
}
std::shared_ptr<eng::Sprite> CloseCross() {
  static std::shared_ptr<eng::Sprite> s = eng::CachedSprite("Art/CloseCross", 0, PaintCross);
  return s;
}
std::shared_ptr<eng::Sprite> MusicNote() {
  static std::shared_ptr<eng::Sprite> s = eng::CachedSprite("Art/MusicNote", 0, PaintNote);
  return s;
}
std::shared_ptr<eng::Sprite> Speaker() {
  static std::shared_ptr<eng::Sprite> s = eng::CachedSprite("Art/Speaker", 0, PaintSpeaker);
  return s;
}
std::shared_ptr<eng::Sprite> Vibration() {
  static std::shared_ptr<eng::Sprite> s = eng::CachedSprite("Art/Vibration", 0, PaintVibration);
  return s;
}

}  // namespace content::art

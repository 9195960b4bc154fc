// Both portraits are busts in a round medallion: a hood, a face with a few strokes of expression,
// and a glow of glyph light. The mentor is old, white-bearded, in a warm ochre hood with a glyph
// pendant; the warden is young, in the teal cloak of the intro, the lit stylus raised beside them.
#include "content/ui/portrait_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui/palette.h"
#include "engine/core/math.h"
#include "engine/platform/resources.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::art {

namespace {

using eng::Color;
using eng::ImagePainter;
using eng::Paint;
using eng::Vec2;

constexpr int kSize = 320;
constexpr Vec2 kCentre(160.0f, 160.0f);
constexpr float kRadius = 150.0f;
constexpr Color kSkin = Color::Hex(0xEBC7A0);
constexpr Color kSkinShade = Color::Hex(0xD3A47C);
constexpr Color kInk = Color::Hex(0x1B2F3A);
constexpr Color kOchre = Color::Hex(0xC27C3A);
constexpr Color kOchreDeep = Color::Hex(0x7E4A22);
constexpr Color kCloakLight = Color::Hex(0x37B0A0);
constexpr Color kHair = Color::Hex(0x6B4430);

std::vector<Vec2> Arc(Vec2 c, float rx, float ry, float fromDeg, float toDeg, int steps = 16) {
  std::vector<Vec2> points;
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps)) * eng::kPi / 180.0f;
    points.push_back(c + Vec2(std::cos(a) * rx, std::sin(a) * ry));
  }
  return points;
}

void Medallion(ImagePainter& p, Color inner, Color outer) {
  p.Clear(Color(0, 0, 0, 0));
  p.FillCircle(kCentre, kRadius, Paint::Radial(inner, Vec2(160, 200), outer, kRadius * 1.1f));
  p.SoftCircle(Vec2(160, 190), 110.0f, 80.0f, Paint::Solid(palette::kYellow.WithAlpha(0.12f)));
}

// Everything outside the medallion is cut away, then the rim is drawn over the edge.
void CutAndRim(eng::Image& img, Color rim) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float d = glm::length(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - kCentre);
      const float keep = std::clamp(kRadius + 0.5f - d, 0.0f, 1.0f);
      if (keep >= 1.0f) continue;
      Color c = img.GetPixel(x, y);
      c.a *= keep;
      img.SetPixel(x, y, c);
    }
  ImagePainter p(img);
  p.StrokeCircle(kCentre, kRadius - 4.0f, 8.0f, Paint::Solid(rim));
}

void Eyes(ImagePainter& p, float y, float spread, float size) {
  for (float side : {-1.0f, 1.0f}) {
    p.FillCircle(Vec2(160.0f + side * spread, y), size, Paint::Solid(kInk));
    p.FillCircle(Vec2(160.0f + side * spread + 2.0f, y + 2.5f), size * 0.35f, Paint::Solid(palette::kCream));
  }
}

std::shared_ptr<eng::Sprite> PaintMentor() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  Medallion(p, palette::kDusk, palette::kNight);

  // Shoulders and the hood behind the head.
  p.FillPolygon({{30, 0}, {290, 0}, {270, 70}, {220, 108}, {100, 108}, {50, 70}},
                Paint::Linear(kOchre, Vec2(160, 110), kOchreDeep, Vec2(160, 0)));
  p.FillCircle(Vec2(160, 178), 86.0f, Paint::Linear(kOchre, Vec2(160, 264), kOchreDeep, Vec2(160, 96)));
  p.FillCircle(Vec2(160, 172), 66.0f, Paint::Solid(kOchreDeep.WithAlpha(0.8f)));
  // Face, ears and a long white beard.
  p.FillCircle(Vec2(160, 180), 50.0f, Paint::Linear(kSkin, Vec2(150, 230), kSkinShade, Vec2(170, 130)));
  std::vector<Vec2> beard = {{116, 172}, {124, 136}, {140, 104}, {160, 64}, {180, 104}, {196, 136}, {204, 172},
                             {186, 160}, {172, 150}, {160, 156}, {148, 150}, {134, 160}};
  p.FillPolygon(beard, Paint::Linear(palette::kCream, Vec2(160, 170), palette::kMuted, Vec2(160, 64)));
  // Moustache, brows, eyes closed in a smile of someone who has seen many glyphs.
  p.StrokePolyline({{136, 156}, {148, 164}, {160, 160}, {172, 164}, {184, 156}}, 7.0f, Paint::Solid(palette::kCream));
  p.StrokePolyline(Arc(Vec2(142, 188), 10.0f, 6.0f, 200.0f, 340.0f, 8), 4.0f, Paint::Solid(kInk));
  p.StrokePolyline(Arc(Vec2(178, 188), 10.0f, 6.0f, 200.0f, 340.0f, 8), 4.0f, Paint::Solid(kInk));
  p.StrokePolyline({{128, 204}, {142, 210}, {154, 206}}, 6.0f, Paint::Solid(palette::kCream));
  p.StrokePolyline({{166, 206}, {178, 210}, {192, 204}}, 6.0f, Paint::Solid(palette::kCream));
  p.FillCircle(Vec2(130, 172), 7.0f, Paint::Solid(palette::kCoral.WithAlpha(0.3f)));
  p.FillCircle(Vec2(190, 172), 7.0f, Paint::Solid(palette::kCoral.WithAlpha(0.3f)));
  // The hood's rim over the forehead.
  p.StrokePolyline(Arc(Vec2(160, 178), 66.0f, 66.0f, 20.0f, 160.0f), 10.0f, Paint::Solid(palette::kYellow.WithAlpha(0.85f)));
  // A glyph pendant on the chest, softly alight.
  p.StrokePolyline({{118, 100}, {160, 52}, {202, 100}}, 4.0f, Paint::Solid(palette::kYellow.WithAlpha(0.7f)));
  p.SoftCircle(Vec2(160, 40), 30.0f, 20.0f, Paint::Solid(palette::kYellow.WithAlpha(0.45f)));
  p.FillCircle(Vec2(160, 40), 18.0f, Paint::Solid(palette::kNavy));
  p.StrokePolyline({{150, 32}, {160, 50}, {170, 32}, {154, 40}}, 4.0f, Paint::Solid(palette::kYellow));
  CutAndRim(img, palette::kYellow);
  return eng::MakeSprite(std::move(img), "PortraitMentor");
}

std::shared_ptr<eng::Sprite> PaintWarden() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  Medallion(p, palette::kSky, palette::kNight);

  // The stylus light first, so the figure stands in front of its glow.
  p.SoftCircle(Vec2(250, 236), 46.0f, 32.0f, Paint::Solid(palette::kYellow.WithAlpha(0.45f)));
  std::vector<Vec2> trail;
  for (int i = 0; i <= 24; ++i) {
    const float t = static_cast<float>(i) / 24.0f;
    trail.push_back(Vec2(250.0f - 50.0f * t, 236.0f + 24.0f * std::sin(t * eng::kPi * 2.0f) + 26.0f * t));
  }
  p.StrokePolyline(trail, 10.0f, Paint::Solid(palette::kYellow.WithAlpha(0.35f)));
  p.StrokePolyline(trail, 4.0f, Paint::Solid(palette::kCream));

  p.FillPolygon({{24, 0}, {296, 0}, {276, 70}, {224, 108}, {96, 108}, {44, 70}},
                Paint::Linear(kCloakLight, Vec2(160, 110), palette::kNavy, Vec2(160, 0)));
  p.FillCircle(Vec2(160, 176), 84.0f, Paint::Linear(kCloakLight, Vec2(160, 262), palette::kNavy, Vec2(160, 96)));
  p.FillCircle(Vec2(160, 170), 64.0f, Paint::Solid(palette::kNavy.WithAlpha(0.75f)));
  // A scarf in the warm accent.
  p.FillPolygon({{104, 118}, {216, 118}, {206, 96}, {114, 96}}, Paint::Solid(palette::kOrange));
  p.FillPolygon({{180, 100}, {204, 100}, {214, 44}, {190, 50}}, Paint::Solid(palette::kCoral));
  // Face, fringe of hair, eyes wide open, a determined little smile.
  p.FillCircle(Vec2(160, 172), 52.0f, Paint::Linear(kSkin, Vec2(150, 224), kSkinShade, Vec2(170, 120)));
  p.FillPolygon({{110, 190}, {124, 222}, {160, 234}, {196, 222}, {210, 190}, {188, 206}, {170, 198}, {150, 208}, {128, 200}},
                Paint::Solid(kHair));
  Eyes(p, 178.0f, 20.0f, 8.0f);
  p.StrokePolyline({{130, 196}, {146, 200}}, 4.0f, Paint::Solid(kHair));
  p.StrokePolyline({{174, 200}, {190, 196}}, 4.0f, Paint::Solid(kHair));
  p.StrokePolyline(Arc(Vec2(160, 160), 14.0f, 8.0f, 200.0f, 340.0f, 8), 4.0f, Paint::Solid(kInk));
  p.FillCircle(Vec2(130, 160), 7.0f, Paint::Solid(palette::kCoral.WithAlpha(0.35f)));
  p.FillCircle(Vec2(190, 160), 7.0f, Paint::Solid(palette::kCoral.WithAlpha(0.35f)));
  // The raised hand and the stylus, its tip alight.
  p.StrokePolyline({{236, 100}, {244, 150}, {244, 186}}, 26.0f, Paint::Solid(kCloakLight));
  p.FillCircle(Vec2(244, 192), 13.0f, Paint::Solid(kSkin));
  p.StrokePolyline({{240, 182}, {250, 236}}, 7.0f, Paint::Solid(palette::kYellow));
  p.FillCircle(Vec2(250, 236), 6.0f, Paint::Solid(palette::kCream));
  CutAndRim(img, palette::kCream);
  return eng::MakeSprite(std::move(img), "PortraitWarden");
}

bool RegisterAll() {
  eng::RegisterCachedSprite(kMentorPortrait, PaintMentor);
  eng::RegisterCachedSprite(kWardenPortrait, PaintWarden);
  return true;
}

const bool registered = RegisterAll();

}  // namespace

}  // namespace content::art

// The four pictures of the intro story, painted in the game's palette: the world written in
// glyphs, the Hollow carrying stolen glyphs as shields, a trace breaking a shield, and the new
// warden raising the stylus. Each is a framed square card, painted once when first asked for.
#include "content/ui/intro_art.h"

#include <cmath>
#include <vector>

#include "content/ui/palette.h"
#include "engine/core/math.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::art {

namespace {

using eng::Color;
using eng::ImagePainter;
using eng::Paint;
using eng::Vec2;

constexpr int kSize = 512;
constexpr float kInset = 10.0f;   // inside the frame
constexpr float kCorner = 46.0f;  // centre of the frame's corner arcs, from the card's edge
constexpr Color kGlow = palette::kYellow;
constexpr Color kBark = Color::Hex(0x8C5A3C);
constexpr Color kWater = Color::Hex(0x8FE3D6);
constexpr Color kShade = Color::Hex(0x0E2430);

// A rectangle by its corners.
eng::Rect Box(float x0, float y0, float x1, float y1) { return eng::Rect{x0, y0, x1 - x0, y1 - y0}; }

// A hill line across the card: y = base + amplitude * sin(...), closed down to the bottom edge.
std::vector<Vec2> Hill(float base, float amplitude, float waves, float phase) {
  std::vector<Vec2> points;
  const float left = kInset, right = kSize - kInset;
  for (int i = 0; i <= 24; ++i) {
    const float x = left + (right - left) * static_cast<float>(i) / 24.0f;
    points.push_back(Vec2(x, base + amplitude * std::sin(phase + waves * eng::kPi * 2.0f * x / kSize)));
  }
  // Round the bottom corners with the frame's, so the ground never shows outside it.
  const Vec2 corners[2] = {Vec2(kSize - kCorner, kCorner), Vec2(kCorner, kCorner)};
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i <= 4; ++i) {
      const float a = eng::kPi * (c == 0 ? 0.0f - 0.5f * static_cast<float>(i) / 4.0f : -0.5f - 0.5f * static_cast<float>(i) / 4.0f);
      points.push_back(corners[c] + Vec2(std::cos(a), std::sin(a)) * (kCorner - kInset));
    }
  return points;
}

void Stars(ImagePainter& p, std::initializer_list<Vec2> at) {
  int i = 0;
  for (Vec2 s : at) {
    p.SoftCircle(s, i % 3 == 0 ? 2.6f : 1.6f, 1.5f, Paint::Solid(palette::kCream.WithAlpha(i % 2 ? 0.5f : 0.8f)));
    ++i;
  }
}

void Sky(ImagePainter& p, Color top, Color bottom) {
  p.Clear(Color(0, 0, 0, 0));
  p.FillRoundedRect(Box(kInset - 4, kInset - 4, kSize - kInset + 4, kSize - kInset + 4), 40.0f,
                    Paint::Linear(top, Vec2(256, kSize), bottom, Vec2(256, 0)));
}

void Frame(ImagePainter& p) {
  p.StrokeRoundedRect(Box(kInset - 4, kInset - 4, kSize - kInset + 4, kSize - kInset + 4), 40.0f, 9.0f,
                      Paint::Solid(palette::kCream));
}

// A glyph hovering with a soft halo, drawn as a finger would trace it.
void FloatingGlyph(ImagePainter& p, const std::vector<Vec2>& stroke, Vec2 centre, float halo) {
  p.SoftCircle(centre, halo, halo * 0.7f, Paint::Solid(kGlow.WithAlpha(0.28f)));
  p.StrokePolyline(stroke, 7.0f, Paint::Solid(kGlow));
}

// A square traced as the game's rectangle is: from the top-left corner, down the left side first.
std::vector<Vec2> Square(Vec2 c, float h) {
  return {c + Vec2(-h, h), c + Vec2(-h, -h), c + Vec2(h, -h), c + Vec2(h, h), c + Vec2(-h, h)};
}

std::vector<Vec2> Closed(std::vector<Vec2> points) {
  points.push_back(points.front());
  return points;
}

// A kite shield, point down.
std::vector<Vec2> ShieldShape(Vec2 c, float h) {
  const float w = h * 0.78f;
  return {c + Vec2(-w * 0.5f, h * 0.42f), c + Vec2(0.0f, h * 0.5f),  c + Vec2(w * 0.5f, h * 0.42f),
          c + Vec2(w * 0.46f, -h * 0.05f), c + Vec2(0.0f, -h * 0.5f), c + Vec2(-w * 0.46f, -h * 0.05f)};
}

std::shared_ptr<eng::Sprite> Finish(eng::Image img, const char* name) { return eng::MakeSprite(std::move(img), name, 100.0f); }

// ---- 1: the world written in glyphs ----------------------------------------------------------

std::shared_ptr<eng::Sprite> PaintWrittenWorld() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  Sky(p, palette::kDusk, palette::kSky);
  Stars(p, {{60, 470}, {150, 440}, {250, 480}, {300, 430}, {90, 400}, {470, 470}, {200, 410}});
  p.SoftCircle(Vec2(410, 420), 60.0f, 40.0f, Paint::Solid(palette::kCream.WithAlpha(0.18f)));
  p.FillCircle(Vec2(410, 420), 34.0f, Paint::Radial(palette::kCream, Vec2(400, 430), palette::kSand, 40.0f));

  p.FillPolygon(Hill(200, 26, 1.2f, 0.6f), Paint::Solid(Color::Hex(0x2F6E73)));
  p.FillPolygon(Hill(150, 14, 0.8f, 2.0f), Paint::Linear(palette::kSand, Vec2(0, 170), palette::kSandEdge, Vec2(0, 10)));
  // The river winds out of the hills towards the viewer.
  const std::vector<Vec2> river = {{250, 168}, {228, 140}, {250, 108}, {214, 72}, {236, 44}, {218, 26}};
  p.StrokePolyline(river, 30.0f, Paint::Solid(palette::kTeal));
  p.StrokePolyline(river, 14.0f, Paint::Solid(kWater.WithAlpha(0.8f)));

  // A tree on the left.
  p.FillRoundedRect(Box(108, 130, 128, 205), 6.0f, Paint::Solid(kBark));
  p.FillCircle(Vec2(118, 232), 42.0f, Paint::Radial(Color::Hex(0x49B8A8), Vec2(104, 250), palette::kTeal, 52.0f));
  p.FillCircle(Vec2(88, 212), 28.0f, Paint::Solid(palette::kTeal));
  p.FillCircle(Vec2(148, 208), 28.0f, Paint::Solid(palette::kTeal));

  // A house with a lit window on the right.
  p.FillRoundedRect(Box(335, 132, 425, 196), 4.0f, Paint::Solid(palette::kCoral));
  p.FillPolygon({{322, 194}, {438, 194}, {380, 244}}, Paint::Solid(Color::Hex(0xA8493A)));
  p.FillRoundedRect(Box(352, 132, 374, 166), 3.0f, Paint::Solid(palette::kNight));
  p.SoftCircle(Vec2(403, 170), 16.0f, 10.0f, Paint::Solid(kGlow.WithAlpha(0.45f)));
  p.FillRoundedRect(Box(394, 160, 412, 180), 3.0f, Paint::Solid(kGlow));

  // Each thing keeps its glyph: a square over the tree, a caret over the river, a triangle over the hearth.
  FloatingGlyph(p, Square(Vec2(118, 318), 16.0f), Vec2(118, 318), 34.0f);
  FloatingGlyph(p, {{222, 250}, {244, 282}, {266, 250}}, Vec2(244, 264), 34.0f);
  std::vector<Vec2> triangle = Closed(ImagePainter::RegularPolygon(Vec2(380, 300), 22.0f, 3, 90.0f));
  FloatingGlyph(p, triangle, Vec2(380, 300), 36.0f);
  Frame(p);
  return Finish(std::move(img), "IntroWrittenWorld");
}

// ---- 2: the Hollow ---------------------------------------------------------------------------

void Creature(ImagePainter& p, Vec2 at, float s, const std::vector<Vec2>& glyph) {
  // A hunched, hooded shape with two bright eyes, holding its shield in front.
  p.SoftCircle(at + Vec2(0, -62) * s, 50.0f * s, 16.0f * s, Paint::Solid(kShade.WithAlpha(0.6f)));
  std::vector<Vec2> body = {at + Vec2(-52, -64) * s, at + Vec2(-44, 10) * s, at + Vec2(-20, 58) * s,
                            at + Vec2(20, 58) * s,   at + Vec2(44, 10) * s,  at + Vec2(52, -64) * s};
  p.FillPolygon(body, Paint::Linear(palette::kNavy, at + Vec2(0, 60) * s, kShade, at + Vec2(0, -60) * s));
  p.FillCircle(at + Vec2(0, 50) * s, 34.0f * s, Paint::Solid(kShade));
  for (float side : {-1.0f, 1.0f}) {
    p.SoftCircle(at + Vec2(side * 12, 50) * s, 8.0f * s, 5.0f * s, Paint::Solid(palette::kCoral.WithAlpha(0.6f)));
    p.FillCircle(at + Vec2(side * 12, 50) * s, 4.0f * s, Paint::Solid(palette::kCream));
  }
  const Vec2 shieldAt = at + Vec2(8, -16) * s;
  const std::vector<Vec2> shield = ShieldShape(shieldAt, 92.0f * s);
  p.FillPolygon(shield, Paint::Linear(palette::kSand, shieldAt + Vec2(0, 40) * s, palette::kSandEdge, shieldAt - Vec2(0, 40) * s));
  p.StrokePolygon(shield, 4.0f * s, Paint::Solid(palette::kCream));
  std::vector<Vec2> mark;
  for (Vec2 g : glyph) mark.push_back(shieldAt + g * s);
  p.SoftCircle(shieldAt, 26.0f * s, 14.0f * s, Paint::Solid(palette::kCoral.WithAlpha(0.35f)));
  p.StrokePolyline(mark, 7.0f * s, Paint::Solid(palette::kCoral));
}

std::shared_ptr<eng::Sprite> PaintHollow() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  Sky(p, palette::kNight, palette::kNavy);
  Stars(p, {{70, 460}, {190, 480}, {330, 450}, {450, 470}, {400, 410}});
  // A red glow on the horizon where they come from.
  p.SoftCircle(Vec2(256, 120), 170.0f, 100.0f, Paint::Solid(palette::kCoral.WithAlpha(0.22f)));
  p.FillPolygon(Hill(120, 10, 1.0f, 1.0f), Paint::Solid(kShade));

  // Shields marked with glyphs of the first battles: a v, a flat line, a square.
  std::vector<Vec2> v = {{-18, 16}, {0, -16}, {18, 16}};
  std::vector<Vec2> line = {{-22, 0}, {22, 0}};
  Creature(p, Vec2(118, 206), 0.85f, v);
  Creature(p, Vec2(400, 214), 0.8f, line);
  Creature(p, Vec2(258, 176), 1.15f, Square(Vec2(0, 0), 16.0f));
  Frame(p);
  return Finish(std::move(img), "IntroHollow");
}

// ---- 3: a trace breaks the shield --------------------------------------------------------------

std::shared_ptr<eng::Sprite> PaintTrace() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  Sky(p, palette::kDusk, palette::kSky);
  const Vec2 c(256, 262);
  p.SoftCircle(c, 210.0f, 120.0f, Paint::Solid(kGlow.WithAlpha(0.16f)));
  const std::vector<Vec2> shield = ShieldShape(c, 330.0f);
  p.FillPolygon(shield, Paint::Linear(palette::kSand, c + Vec2(0, 150), palette::kSandEdge, c - Vec2(0, 150)));
  p.StrokePolygon(shield, 8.0f, Paint::Solid(palette::kCream));

  // Cracks run out from the glyph as the trace closes.
  const std::vector<std::vector<Vec2>> cracks = {{{256, 300}, {232, 350}, {244, 380}, {214, 418}},
                                                 {{292, 250}, {340, 262}, {352, 300}, {380, 318}},
                                                 {{226, 236}, {180, 216}, {170, 176}, {142, 160}},
                                                 {{262, 214}, {276, 170}, {256, 140}, {262, 110}}};
  for (const auto& crack : cracks) p.StrokePolyline(crack, 4.0f, Paint::Solid(palette::kNavy.WithAlpha(0.8f)));

  std::vector<Vec2> glyph = Closed(ImagePainter::RegularPolygon(Vec2(256, 250), 70.0f, 3, 90.0f));
  p.StrokePolyline(glyph, 30.0f, Paint::Solid(palette::kNavy.WithAlpha(0.35f)));
  p.StrokePolyline(glyph, 18.0f, Paint::Linear(kGlow, Vec2(190, 320), palette::kCoral, Vec2(320, 190)));
  // The fingertip where the stroke ends.
  p.SoftCircle(glyph.back(), 26.0f, 16.0f, Paint::Solid(palette::kCream.WithAlpha(0.6f)));
  p.FillCircle(glyph.back(), 11.0f, Paint::Solid(palette::kCream));

  // Shards fly off the edges.
  const Vec2 shards[] = {{96, 380}, {420, 400}, {400, 120}, {110, 130}, {440, 260}};
  int i = 0;
  for (Vec2 s : shards) {
    const float a = static_cast<float>(i++) * 1.3f;
    std::vector<Vec2> shard = {s + Vec2(std::cos(a), std::sin(a)) * 16.0f, s + Vec2(std::cos(a + 2.2f), std::sin(a + 2.2f)) * 10.0f,
                               s + Vec2(std::cos(a + 4.0f), std::sin(a + 4.0f)) * 13.0f};
    p.FillPolygon(shard, Paint::Solid(palette::kSandEdge));
  }
  for (Vec2 s : {Vec2(150, 430), Vec2(372, 440), Vec2(420, 180), Vec2(92, 240)})
    p.FillPolygon(ImagePainter::Star(s, 13.0f, 5.0f, 4), Paint::Solid(kGlow));
  Frame(p);
  return Finish(std::move(img), "IntroTrace");
}

// ---- 4: the new warden -------------------------------------------------------------------------

std::shared_ptr<eng::Sprite> PaintWarden() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  Sky(p, palette::kSky, palette::kNight);
  Stars(p, {{60, 450}, {120, 480}, {440, 460}, {470, 390}, {50, 330}, {400, 480}});
  const Vec2 c(256, 300);
  p.SoftCircle(c, 190.0f, 120.0f, Paint::Solid(palette::kTeal.WithAlpha(0.35f)));
  p.StrokeCircle(c, 150.0f, 5.0f, Paint::Solid(palette::kCream.WithAlpha(0.45f)));
  p.StrokeCircle(c, 132.0f, 2.0f, Paint::Solid(palette::kCream.WithAlpha(0.25f)));

  // The trail of light the stylus leaves: an S traced in the air.
  std::vector<Vec2> trail;
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    trail.push_back(Vec2(396.0f - 130.0f * t, 392.0f + 40.0f * std::sin(t * eng::kPi * 2.0f) + 20.0f * t));
  }
  p.StrokePolyline(trail, 16.0f, Paint::Solid(kGlow.WithAlpha(0.3f)));
  p.StrokePolyline(trail, 7.0f, Paint::Linear(palette::kCream, Vec2(396, 392), kGlow, Vec2(266, 412)));

  // The hooded figure from behind, its cloak spreading to the ground and one arm raised.
  const Color cloakLight = Color::Hex(0x37B0A0);
  p.FillPolygon({{160, 14}, {352, 14}, {320, 188}, {298, 212}, {214, 212}, {192, 188}},
                Paint::Linear(cloakLight, Vec2(256, 212), palette::kNavy, Vec2(256, 14)));
  p.StrokePolyline({{300, 196}, {336, 258}, {362, 326}}, 26.0f, Paint::Solid(palette::kTeal));
  p.FillPolygon({{210, 200}, {302, 200}, {296, 248}, {274, 284}, {256, 298}, {238, 284}, {216, 248}},
                Paint::Linear(cloakLight, Vec2(240, 290), palette::kNavy, Vec2(270, 200)));
  p.StrokePolyline({{256, 292}, {256, 214}}, 3.0f, Paint::Solid(palette::kNavy.WithAlpha(0.5f)));
  p.FillCircle(Vec2(364, 332), 13.0f, Paint::Solid(palette::kSand));
  // The stylus, its tip alight.
  p.StrokePolyline({{356, 318}, {396, 392}}, 9.0f, Paint::Solid(kGlow));
  p.SoftCircle(Vec2(396, 392), 24.0f, 16.0f, Paint::Solid(palette::kCream.WithAlpha(0.7f)));
  p.FillCircle(Vec2(396, 392), 7.0f, Paint::Solid(palette::kCream));
  Frame(p);
  return Finish(std::move(img), "IntroWarden");
}

}  // namespace

std::shared_ptr<eng::Sprite> IntroSlide(int slide) {
  if (slide < 0 || slide >= kIntroSlideCount) return nullptr;
  using Painter = std::shared_ptr<eng::Sprite> (*)();
  static constexpr Painter kPainters[kIntroSlideCount] = {&PaintWrittenWorld, &PaintHollow, &PaintTrace, &PaintWarden};
  static std::shared_ptr<eng::Sprite> slides[kIntroSlideCount];
  if (!slides[slide]) slides[slide] = kPainters[slide]();
  return slides[slide];
}

}  // namespace content::art

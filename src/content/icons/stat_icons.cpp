#include "content/icons/stat_icons.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/ui/palette.h"
#include "engine/core/math.h"
#include "engine/platform/resources.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace content::icons {

namespace {

using eng::Color;
using eng::ImagePainter;
using eng::Paint;
using eng::Rect;
using eng::Vec2;
using game::HeroStat;

constexpr int kIcon = 128;
constexpr Color kShadow = palette::kNight.WithAlpha(0.35f);
constexpr Color kInk = palette::kCream;

Color Lighter(Color c, float t) { return Color(c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a); }
// The counterpart towards black: 0.4 with t 0.45 becomes 0.4 * 0.55 = 0.22.
Color Darker(Color c, float t) { return Color(c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a); }

// Each symbol is drawn twice: a soft shadow a little lower, then the cream shape.
void Symbol(ImagePainter& p, HeroStat stat, Paint ink, Vec2 offset) {
  // Every position below has to go through this, or that piece would stay put while the rest of
  // the shadow moves.
  auto at = [offset](float x, float y) { return Vec2(x + offset.x, y + offset.y); };
  // There is no default case: a stat without a symbol here leaves the canvas empty, so a new
  // HeroStat needs a case both here and in StatColor.
  switch (stat) {
    case HeroStat::ShapeDamageMult:  // a bolt: the strike a traced glyph lands
      p.FillPolygon({at(74, 116), at(34, 62), at(60, 62), at(48, 12), at(94, 72), at(67, 72), at(82, 116)}, ink);
      break;
    case HeroStat::PerfectShapeDamageMult:  // a target with its bull's-eye
      p.StrokeCircle(at(64, 64), 44, 9.0f, ink);
      p.StrokeCircle(at(64, 64), 24, 8.0f, ink);
      p.FillCircle(at(64, 64), 9, ink);
      break;
    case HeroStat::HP: {  // a heart
      std::vector<Vec2> heart;
      // A closed heart curve. At t = 0, y is 13 - 5 - 2 - 1 = 5, the notch at about canvas y 74;
      // at t = pi it is -17, the tip at about y 11. The last point falls back on the first.
      for (int i = 0; i <= 48; ++i) {
        const float t = static_cast<float>(i) / 48.0f * 2.0f * eng::kPi;
        // The sine is negative for half of the curve; pow accepts that because the exponent is a
        // whole number, while a fractional one would give NaN.
        const float x = 16.0f * std::pow(std::sin(t), 3.0f);
        const float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        heart.push_back(at(64.0f + x * 2.9f, 60.0f + y * 2.9f));
      }
      p.FillPolygon(heart, ink);
      break;
    }
    case HeroStat::Luck:  // a four-pointed sparkle and a small one beside it
      p.FillPolygon(ImagePainter::Star(at(58, 62), 46, 12, 4), ink);
      p.FillPolygon(ImagePainter::Star(at(98, 100), 16, 5, 4), ink);
      break;
    case HeroStat::Coin:  // a small stack of coins
      for (int i = 0; i < 3; ++i) {
        // The coins are 26 tall but only 20 apart, so each overlaps the one below by 6 and the
        // stack has no gaps.
        const float y = 30.0f + static_cast<float>(i) * 20.0f;
        p.FillRoundedRect(Rect{at(26, y).x, at(26, y).y, 76, 26}, 13, ink);
        // Uses the shadow colour in both passes instead of `ink`, since a line in the ink's own
        // paint would not separate the coins.
        p.StrokeRoundedRect(Rect{at(30, y + 4).x, at(30, y + 4).y, 68, 18}, 9, 3.0f, Paint::Solid(kShadow));
      }
      p.FillCircle(at(64, 100), 22, ink);
      break;
    case HeroStat::Lifesteal:  // a drop
      // The triangle's base corners lie 30 either side of the centre, just inside the disc, which
      // is about 31 wide each way at y 66, so the outline shows no step.
      p.FillPolygon({at(64, 118), at(34, 66), at(94, 66)}, ink);
      p.FillCircle(at(64, 52), 34, ink);
      break;
  }
}

std::shared_ptr<eng::Sprite> PaintIcon(HeroStat stat) {
  eng::Image img(kIcon, kIcon);
  ImagePainter p(img);
  // The shadow must come first, as the second pass paints over it. Its shift of 2 right and 4 down
  // is what remains visible.
  Symbol(p, stat, Paint::Solid(kShadow), Vec2(2, -4));
  Symbol(p, stat, Paint::Linear(kInk, Vec2(64, 118), Lighter(StatColor(stat), 0.55f), Vec2(64, 10)), Vec2(0, 0));
  return eng::MakeSprite(std::move(img), "stat_" + std::string(game::HeroStatName(stat)));
}

// The card a boost is offered on: the stat's colour deepening towards the foot, a cream frame,
// and a lighter disc behind the icon.
std::shared_ptr<eng::Sprite> PaintBacking(HeroStat stat) {
  const Color c = StatColor(stat);
  eng::Image img(256, 480);
  ImagePainter p(img);
  p.FillRoundedRect(Rect{6, 0, 248, 472}, 34, Paint::Solid(kShadow));
  p.FillRoundedRect(Rect{4, 8, 248, 470}, 34, Paint::Linear(Lighter(c, 0.15f), Vec2(128, 478), Darker(c, 0.45f), Vec2(128, 8)));
  p.StrokeRoundedRect(Rect{14, 18, 228, 450}, 26, 5.0f, Paint::Solid(kInk.WithAlpha(0.85f)));
  // Centred three quarters of the way up (360 of 480), so an icon laid over the card has to be
  // centred there too.
  p.FillCircle(Vec2(128, 360), 70, Paint::Radial(Lighter(c, 0.45f), Vec2(110, 380), c, 74.0f));
  p.StrokeCircle(Vec2(128, 360), 70, 4.0f, Paint::Solid(kInk.WithAlpha(0.6f)));
  return eng::MakeSprite(std::move(img), "stat_backing_" + std::string(game::HeroStatName(stat)));
}

std::shared_ptr<eng::Sprite> PaintRound(HeroStat stat) {
  const Color c = StatColor(stat);
  eng::Image img(kIcon, kIcon);
  ImagePainter p(img);
  p.FillCircle(Vec2(66, 58), 56, Paint::Solid(kShadow));
  p.FillCircle(Vec2(64, 64), 56, Paint::Radial(Lighter(c, 0.35f), Vec2(46, 86), Darker(c, 0.2f), 72.0f));
  p.StrokeCircle(Vec2(64, 64), 52, 5.0f, Paint::Solid(kInk));
  return eng::MakeSprite(std::move(img), "stat_round_" + std::string(game::HeroStatName(stat)));
}

std::shared_ptr<eng::Sprite> PaintStar(bool lit) {
  eng::Image img(96, 96);
  ImagePainter p(img);
  // Both variants use this same outline, so switching a slot from socket to lit does not move the
  // star.
  const auto star = ImagePainter::Star(Vec2(48, 46), 42, 18, 5);
  if (lit) {
    p.FillPolygon(ImagePainter::Star(Vec2(49, 42), 42, 18, 5), Paint::Solid(kShadow));
    p.FillPolygon(star, Paint::Linear(Color::Hex(0xFFF1B8), Vec2(48, 88), palette::kOrange, Vec2(48, 6)));
    p.StrokePolygon(star, 3.0f, Paint::Solid(kInk));
  } else {
    p.FillPolygon(star, Paint::Solid(palette::kNight.WithAlpha(0.45f)));
    p.StrokePolygon(star, 3.0f, Paint::Solid(kInk.WithAlpha(0.45f)));
  }
  return eng::MakeSprite(std::move(img), lit ? "star_lit" : "star_socket");
}

std::string Path(const char* kind, HeroStat stat) { return std::string("Icons/") + kind + std::string(game::HeroStatName(stat)); }

bool RegisterAll() {
  for (HeroStat stat : game::kAllHeroStats) {
    eng::RegisterCachedSprite(Path("stat_", stat), [stat] { return PaintIcon(stat); });
    eng::RegisterCachedSprite(Path("stat_backing_", stat), [stat] { return PaintBacking(stat); });
    eng::RegisterCachedSprite(Path("stat_round_", stat), [stat] { return PaintRound(stat); });
  }
  return true;
}

const bool registered = RegisterAll();

}  // namespace

Color StatColor(HeroStat stat) {
  switch (stat) {
    case HeroStat::ShapeDamageMult: return palette::kCoral;
    case HeroStat::PerfectShapeDamageMult: return palette::kOrange;
    case HeroStat::HP: return Color::Hex(0xD6455D);
    case HeroStat::Luck: return palette::kTeal;
    case HeroStat::Coin: return Color::Hex(0xD9A441);
    case HeroStat::Lifesteal: return Color::Hex(0x7A5BA6);
  }
  // Reached only by a value outside the cases above.
  return palette::kDusk;
}

std::shared_ptr<eng::Sprite> StatIcon(HeroStat stat) { return eng::Resources::Load<eng::Sprite>(Path("stat_", stat)); }
std::shared_ptr<eng::Sprite> StatBacking(HeroStat stat) {
  return eng::Resources::Load<eng::Sprite>(Path("stat_backing_", stat));
}

std::shared_ptr<eng::Sprite> Star(bool lit) {
  // Both stars are painted on the first call, whichever is asked for, and then shared by all
  // callers.
  static const std::shared_ptr<eng::Sprite> litStar = PaintStar(true);
  static const std::shared_ptr<eng::Sprite> socket = PaintStar(false);
  return lit ? litStar : socket;
}

}  // namespace content::icons

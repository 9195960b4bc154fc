#include "content/icons/game_icons.h"

#include <cmath>
#include <vector>

#include "content/ui/palette.h"
#include "engine/core/color.h"
#include "engine/platform/resources.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::icons {

namespace {

using eng::Color;
using eng::ImagePainter;
using eng::Paint;
using eng::Vec2;

// Canvas side in pixels. The painters use absolute coordinates laid out for 128, so changing this
// alone crops or pads the pictures instead of scaling them.
constexpr int kSize = 128;
// The palette, with the lighter and deeper shades the coin and the medal need.
constexpr Color kShadow = palette::kNight.WithAlpha(0.35f);
constexpr Color kCream = palette::kCream;
constexpr Color kGold = palette::kYellow;
constexpr Color kGoldLight = Color::Hex(0xFFE9A8);
constexpr Color kGoldDeep = Color::Hex(0xC98A2E);
constexpr Color kGoldLine = Color::Hex(0xD9A441);
constexpr Color kTeal = palette::kTeal;
constexpr Color kTealLight = Color::Hex(0x8FE3D6);
constexpr Color kNavy = palette::kNavy;
constexpr Color kOrange = palette::kOrange;

// A coin with a raised rim and a small ward glyph struck in its face.
std::shared_ptr<eng::Sprite> PaintCoin() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  p.FillCircle(Vec2(66, 56), 56, Paint::Solid(kShadow));
  // The coin's thickness: this disc reaches down to y 4 (60 - 56) but the face over it only to y
  // 12 (66 - 54), which leaves a crescent of deep gold at the foot for the cream rim to cross.
  p.FillCircle(Vec2(64, 60), 56, Paint::Solid(kGoldDeep));
  p.FillCircle(Vec2(64, 66), 54, Paint::Radial(kGoldLight, Vec2(48, 86), kGold, 66.0f));
  p.StrokeCircle(Vec2(64, 66), 41, 5.0f, Paint::Solid(kGoldLine));
  const std::vector<Vec2> glyph = {Vec2(50, 80), Vec2(64, 50), Vec2(78, 80), Vec2(64, 70), Vec2(50, 80)};
  p.StrokePolyline(glyph, 7.0f, Paint::Solid(kGoldDeep));
  p.StrokeCircle(Vec2(64, 63), 54, 4.0f, Paint::Solid(kCream));
  p.SoftCircle(Vec2(44, 88), 8.0f, 7.0f, Paint::Solid(Color(1, 1, 1, 0.65f)));
  return eng::MakeSprite(std::move(img), kCoin);
}

// A glyph card: a deep teal card with a cream frame and a traced glyph in gold.
std::shared_ptr<eng::Sprite> PaintCard() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  const eng::Rect card{24, 10, 80, 108};
  p.FillRoundedRect(eng::Rect{card.x + 3, card.y - 4, card.width, card.height}, 14, Paint::Solid(kShadow));
  p.FillRoundedRect(card, 14, Paint::Linear(Color::Hex(0x3AB5A4), Vec2(40, 118), kNavy, Vec2(90, 10)));
  // Inset by 3 on each side with the corner radius cut from 14 to 11, so the frame's corners stay
  // concentric with the card's.
  p.StrokeRoundedRect(eng::Rect{card.x + 3, card.y + 3, card.width - 6, card.height - 6}, 11, 5.0f, Paint::Solid(kCream));
  // A loop with a tail, the way a player traces it.
  std::vector<Vec2> loop;
  for (int i = 0; i <= 40; ++i) {
    const float t = static_cast<float>(i) / 40.0f;
    // 92% of a turn from 1.2 radians leaves the loop open: it starts near (70, 84) and ends near
    // (77, 79), where the tail sets off for (82, 36).
    const float a = 1.2f + t * 2.0f * eng::kPi * 0.92f;
    const float r = 17.0f + 5.0f * std::sin(t * eng::kPi);
    loop.push_back(Vec2(64.0f + std::cos(a) * r, 68.0f + std::sin(a) * r));
  }
  loop.push_back(Vec2(82, 36));
  p.StrokePolyline(loop, 8.0f, Paint::Solid(palette::kNight.WithAlpha(0.5f)));
  p.StrokePolyline(loop, 6.5f, Paint::Linear(kGoldLight, Vec2(64, 95), kOrange, Vec2(64, 35)));
  p.FillCircle(Vec2(82, 36), 5.0f, Paint::Solid(kCream));
  return eng::MakeSprite(std::move(img), kCard);
}

// Experience: a cream star on a teal medal.
std::shared_ptr<eng::Sprite> PaintXp() {
  eng::Image img(kSize, kSize);
  ImagePainter p(img);
  p.FillCircle(Vec2(66, 58), 54, Paint::Solid(kShadow));
  p.FillCircle(Vec2(64, 64), 54, Paint::Radial(kTealLight, Vec2(46, 88), kTeal, 70.0f));
  p.StrokeCircle(Vec2(64, 64), 50, 5.0f, Paint::Solid(kCream));
  const auto star = ImagePainter::Star(Vec2(64, 62), 34, 15, 5);
  p.FillPolygon(ImagePainter::Star(Vec2(65, 58), 34, 15, 5), Paint::Solid(palette::kNight.WithAlpha(0.35f)));
  p.FillPolygon(star, Paint::Linear(kCream, Vec2(64, 96), Color::Hex(0xFFE29A), Vec2(64, 30)));
  p.SoftCircle(Vec2(44, 90), 7.0f, 6.0f, Paint::Solid(Color(1, 1, 1, 0.55f)));
  return eng::MakeSprite(std::move(img), kXp);
}

bool RegisterAll() {
  eng::RegisterCachedSprite(std::string("Icons/") + kCoin, PaintCoin);
  eng::RegisterCachedSprite(std::string("Icons/") + kCard, PaintCard);
  eng::RegisterCachedSprite(std::string("Icons/") + kXp, PaintXp);
  return true;
}

// Exists for its initialiser, which registers the painters during static initialisation, before
// any scene can ask for an icon.
const bool registered = RegisterAll();

}  // namespace

// Takes the name without its prefix and is not limited to this file's icons: "stat_Luck" loads
// "Icons/stat_Luck".
std::shared_ptr<eng::Sprite> Get(const std::string& name) { return eng::Resources::Load<eng::Sprite>("Icons/" + name); }

}  // namespace content::icons

// The axe and the hammer of building sites, in the outlined style of the item icons.
#include <memory>
#include <vector>

#include "content/icons/site_icons.h"
#include "content/icons/icon_style.h"
#include "content/ui/palette.h"
#include "engine/core/color.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::icons {

namespace {

using eng::Color;
using eng::ImagePainter;
using eng::Paint;
using eng::Vec2;

constexpr Color kHandle = Color::Hex(0xB97A45);
constexpr Color kSteelLight = Color::Hex(0xE3E8EF);
constexpr Color kSteelDeep = Color::Hex(0x8792A3);

std::vector<Vec2> Shifted(const std::vector<Vec2>& points, Vec2 by) {
  std::vector<Vec2> out = points;
  for (Vec2& v : out) v += by;
  return out;
}

// A handle from bottom left to top right, with its outline and shadow.
void Handle(ImagePainter& p, Vec2 from, Vec2 to) {
  p.StrokePolyline({from + Vec2(3, -6), to + Vec2(3, -6)}, 16.0f, Paint::Solid(kIconShadow));
  p.StrokePolyline({from, to}, 16.0f, Paint::Solid(kIconOutline));
  p.StrokePolyline({from, to}, 9.0f, Paint::Solid(kHandle));
}

std::shared_ptr<eng::Sprite> PaintAxe() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  Handle(p, Vec2(26, 14), Vec2(88, 104));
  const std::vector<Vec2> blade = {Vec2(70, 92), Vec2(92, 118), Vec2(118, 88), Vec2(108, 64), Vec2(88, 78)};
  p.FillPolygon(Shifted(blade, Vec2(3, -6)), Paint::Solid(kIconShadow));
  p.FillPolygon(blade, Paint::Linear(kSteelLight, Vec2(112, 80), kSteelDeep, Vec2(80, 96)));
  p.StrokePolygon(blade, 4.0f, Paint::Solid(kIconOutline));
  p.StrokePolyline({Vec2(94, 114), Vec2(116, 90)}, 3.0f, Paint::Solid(Color::White()));
  return eng::MakeSprite(std::move(img), kClearArea);
}

std::shared_ptr<eng::Sprite> PaintHammer() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  Handle(p, Vec2(24, 16), Vec2(80, 88));
  // The head across the handle's top.
  const std::vector<Vec2> head = {Vec2(56, 96), Vec2(86, 122), Vec2(114, 90), Vec2(84, 64)};
  p.FillPolygon(Shifted(head, Vec2(3, -6)), Paint::Solid(kIconShadow));
  p.FillPolygon(head, Paint::Linear(kSteelLight, Vec2(80, 112), kSteelDeep, Vec2(96, 72)));
  p.StrokePolygon(head, 4.0f, Paint::Solid(kIconOutline));
  p.FillCircle(Vec2(30, 20), 6.0f, Paint::Solid(palette::kYellow));
  return eng::MakeSprite(std::move(img), kBuildSite);
}

bool RegisterAll() {
  eng::RegisterCachedSprite(std::string("Icons/") + kClearArea, PaintAxe);
  eng::RegisterCachedSprite(std::string("Icons/") + kBuildSite, PaintHammer);
  return true;
}

const bool registered = RegisterAll();

}  // namespace

}  // namespace content::icons

// The worker kinds' icons for the slots of the building panels, registered under "Icons/<icon>"
// with the icon names of the worker table: a face under the kind's hat beside its tool (the
// lumberjack's axe, the miner's pick, the farmer's sickle, the porter's crate), and "icon_lock"
// for a slot the building opens at a later level.
#include <memory>
#include <vector>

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
using eng::Rect;
using eng::Vec2;

constexpr Color kSkin = Color::Hex(0xF1C29A);
constexpr Color kHandle = Color::Hex(0x8A5A32);
constexpr Color kSteel = Color::Hex(0xC6D0DE);

// The face all kinds share, left of the middle so the tool fits on the right.
void Face(ImagePainter& p) {
  const Vec2 c(54, 52);
  p.FillCircle(c + Vec2(3, -6), 34, Paint::Solid(kIconShadow));
  p.FillCircle(c, 34, Paint::Solid(kIconOutline));
  p.FillCircle(c, 30, Paint::Solid(kSkin));
  p.FillCircle(c + Vec2(-11, 2), 4, Paint::Solid(kIconOutline));
  p.FillCircle(c + Vec2(11, 2), 4, Paint::Solid(kIconOutline));
  p.StrokePolyline({c + Vec2(-9, -12), c + Vec2(0, -16), c + Vec2(9, -12)}, 3.5f, Paint::Solid(kIconOutline));
}

std::shared_ptr<eng::Sprite> PaintLumberjack() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  // The axe stands behind the face's right side.
  p.StrokePolyline({Vec2(100, 14), Vec2(100, 100)}, 11, Paint::Solid(kIconOutline));
  p.StrokePolyline({Vec2(100, 16), Vec2(100, 98)}, 6, Paint::Solid(kHandle));
  const std::vector<Vec2> blade = {Vec2(100, 104), Vec2(124, 112), Vec2(124, 80), Vec2(100, 86)};
  p.FillPolygon(blade, Paint::Solid(kSteel));
  p.StrokePolygon(blade, 4, Paint::Solid(kIconOutline));
  Face(p);
  // A red knitted cap with a bobble.
  p.FillRoundedRect(Rect{20, 66, 68, 30}, 14, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{24, 70, 60, 24}, 11, Paint::Solid(Color::Hex(0xD0483C)));
  p.FillRoundedRect(Rect{20, 64, 68, 10}, 5, Paint::Solid(Color::Hex(0xF2E3C6)));
  p.FillCircle(Vec2(54, 100), 9, Paint::Solid(kIconOutline));
  p.FillCircle(Vec2(54, 100), 6, Paint::Solid(Color::Hex(0xF2E3C6)));
  return eng::MakeSprite(std::move(img), "icon_worker_lumberjack");
}

std::shared_ptr<eng::Sprite> PaintMiner() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  p.StrokePolyline({Vec2(96, 12), Vec2(104, 96)}, 11, Paint::Solid(kIconOutline));
  p.StrokePolyline({Vec2(96, 14), Vec2(104, 94)}, 6, Paint::Solid(kHandle));
  const std::vector<Vec2> pick = {Vec2(78, 90), Vec2(104, 106), Vec2(126, 92), Vec2(104, 98)};
  p.FillPolygon(pick, Paint::Solid(kSteel));
  p.StrokePolygon(pick, 4, Paint::Solid(kIconOutline));
  Face(p);
  // A yellow helmet with its lamp.
  p.FillRoundedRect(Rect{18, 64, 72, 36}, 18, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{22, 68, 64, 30}, 15, Paint::Solid(Color::Hex(0xF3C84B)));
  p.FillRoundedRect(Rect{14, 62, 80, 9}, 4, Paint::Solid(kIconOutline));
  p.FillCircle(Vec2(54, 84), 9, Paint::Solid(kIconOutline));
  p.FillCircle(Vec2(54, 84), 6, Paint::Solid(Color::Hex(0xFFF8EC)));
  return eng::MakeSprite(std::move(img), "icon_worker_miner");
}

std::shared_ptr<eng::Sprite> PaintFarmer() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  // A sickle: a handle and a curved blade.
  p.StrokePolyline({Vec2(104, 12), Vec2(104, 54)}, 11, Paint::Solid(kIconOutline));
  p.StrokePolyline({Vec2(104, 14), Vec2(104, 52)}, 6, Paint::Solid(kHandle));
  p.StrokePolyline({Vec2(104, 54), Vec2(120, 74), Vec2(116, 98), Vec2(98, 110)}, 10, Paint::Solid(kIconOutline));
  p.StrokePolyline({Vec2(104, 56), Vec2(118, 74), Vec2(114, 96), Vec2(98, 108)}, 5, Paint::Solid(kSteel));
  Face(p);
  // A wide straw hat.
  p.FillRoundedRect(Rect{6, 68, 96, 14}, 7, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{9, 71, 90, 8}, 4, Paint::Solid(Color::Hex(0xE9C46A)));
  p.FillRoundedRect(Rect{30, 76, 48, 28}, 10, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{34, 79, 40, 22}, 8, Paint::Solid(Color::Hex(0xE9C46A)));
  p.FillRoundedRect(Rect{34, 79, 40, 6}, 2, Paint::Solid(Color::Hex(0xD0483C)));
  return eng::MakeSprite(std::move(img), "icon_worker_farmer");
}

std::shared_ptr<eng::Sprite> PaintPorter() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  // A crate on the back.
  p.FillRoundedRect(Rect{76, 30, 46, 46}, 6, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{80, 34, 38, 38}, 4, Paint::Solid(Color::Hex(0xC08A5C)));
  p.StrokePolyline({Vec2(80, 34), Vec2(118, 72)}, 4, Paint::Solid(kIconOutline));
  Face(p);
  // A blue cap with its peak.
  p.FillRoundedRect(Rect{22, 68, 64, 28}, 13, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{26, 72, 56, 22}, 10, Paint::Solid(palette::kTeal));
  p.FillRoundedRect(Rect{54, 64, 42, 10}, 5, Paint::Solid(kIconOutline));
  return eng::MakeSprite(std::move(img), "icon_worker_porter");
}

std::shared_ptr<eng::Sprite> PaintLock() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  p.FillRoundedRect(Rect{27, 12, 80, 64}, 12, Paint::Solid(kIconShadow));
  p.StrokeCircle(Vec2(64, 78), 24, 16, Paint::Solid(kIconOutline));
  p.StrokeCircle(Vec2(64, 78), 24, 9, Paint::Solid(Color::Hex(0xA9C1C9)));
  p.FillRoundedRect(Rect{24, 16, 80, 64}, 12, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{28, 20, 72, 56}, 9, Paint::Linear(Color::Hex(0xF3C84B), Vec2(64, 76), Color::Hex(0xC9912E), Vec2(64, 20)));
  p.FillCircle(Vec2(64, 54), 8, Paint::Solid(kIconOutline));
  p.FillRoundedRect(Rect{60, 32, 8, 20}, 3, Paint::Solid(kIconOutline));
  return eng::MakeSprite(std::move(img), "icon_lock");
}

bool RegisterAll() {
  eng::RegisterCachedSprite("Icons/icon_worker_lumberjack", PaintLumberjack);
  eng::RegisterCachedSprite("Icons/icon_worker_miner", PaintMiner);
  eng::RegisterCachedSprite("Icons/icon_worker_farmer", PaintFarmer);
  eng::RegisterCachedSprite("Icons/icon_worker_porter", PaintPorter);
  eng::RegisterCachedSprite("Icons/icon_lock", PaintLock);
  return true;
}

const bool registered = RegisterAll();

}  // namespace

}  // namespace content::icons

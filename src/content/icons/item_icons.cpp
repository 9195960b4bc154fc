// The base world's resource icons for the HUD counters and the panels, registered under
// "Icons/<image>" with the image names of the item table: a log, a stone, a wheat sheaf, an iron
// ingot, a gem and a bone, each on a soft shadow so it reads over the sea and the grass.
#include <memory>
#include <vector>

#include "content/icons/icon_style.h"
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


std::shared_ptr<eng::Sprite> PaintWood() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  const std::vector<Vec2> log = {Vec2(22, 40), Vec2(92, 86), Vec2(80, 104), Vec2(10, 58)};
  std::vector<Vec2> shadow;
  for (Vec2 v : log) shadow.push_back(v + Vec2(3, -6));
  p.FillPolygon(shadow, Paint::Solid(kIconShadow));
  p.FillPolygon(log, Paint::Linear(Color::Hex(0xC07A3E), Vec2(50, 90), Color::Hex(0x7E4621), Vec2(50, 40)));
  p.StrokePolygon(log, 4.0f, Paint::Solid(kIconOutline));
  p.FillCircle(Vec2(98, 82), 24, Paint::Solid(kIconOutline));
  p.FillCircle(Vec2(98, 82), 20, Paint::Solid(Color::Hex(0xF2C98A)));
  p.StrokeCircle(Vec2(98, 82), 11, 3.5f, Paint::Solid(Color::Hex(0xC9915A)));
  p.FillCircle(Vec2(98, 82), 3.5f, Paint::Solid(Color::Hex(0xC9915A)));
  return eng::MakeSprite(std::move(img), "icon_wood");
}

std::shared_ptr<eng::Sprite> PaintStone() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  const std::vector<Vec2> rock = {Vec2(18, 36), Vec2(34, 88), Vec2(70, 108), Vec2(106, 82), Vec2(112, 42), Vec2(80, 22)};
  std::vector<Vec2> shadow;
  for (Vec2 v : rock) shadow.push_back(v + Vec2(3, -6));
  p.FillPolygon(shadow, Paint::Solid(kIconShadow));
  p.FillPolygon(rock, Paint::Linear(Color::Hex(0xC9CCD6), Vec2(50, 104), Color::Hex(0x7D8291), Vec2(80, 24)));
  p.StrokePolygon(rock, 4.0f, Paint::Solid(kIconOutline));
  p.StrokePolyline({Vec2(40, 80), Vec2(66, 66), Vec2(96, 72)}, 4.0f, Paint::Solid(Color::Hex(0x9CA0AE)));
  p.SoftCircle(Vec2(52, 90), 8.0f, 6.0f, Paint::Solid(Color(1, 1, 1, 0.55f)));
  return eng::MakeSprite(std::move(img), "icon_stone");
}

std::shared_ptr<eng::Sprite> PaintWheat() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  const Color stalk = Color::Hex(0xB8892E);
  const Color grain = Color::Hex(0xF3C84B);
  for (int s = -1; s <= 1; ++s) {
    const Vec2 base(64.0f + s * 6.0f, 14.0f);
    const Vec2 top(64.0f + s * 22.0f, 92.0f);
    p.StrokePolyline({base + Vec2(2, -3), top + Vec2(2, -3)}, 7.0f, Paint::Solid(kIconShadow));
    p.StrokePolyline({base, top}, 5.0f, Paint::Solid(stalk));
    for (int g = 0; g < 4; ++g) {
      const float t = 0.55f + 0.13f * g;
      const Vec2 c = base + (top - base) * t;
      p.FillCircle(c + Vec2(-7, 0), 7.5f, Paint::Solid(kIconOutline));
      p.FillCircle(c + Vec2(7, 0), 7.5f, Paint::Solid(kIconOutline));
      p.FillCircle(c + Vec2(-7, 0), 5.5f, Paint::Solid(grain));
      p.FillCircle(c + Vec2(7, 0), 5.5f, Paint::Solid(grain));
    }
    p.FillCircle(top + Vec2(0, 8), 7.0f, Paint::Solid(kIconOutline));
    p.FillCircle(top + Vec2(0, 8), 5.0f, Paint::Solid(grain));
  }
  p.FillRoundedRect(Rect{46, 34, 36, 10}, 4, Paint::Solid(Color::Hex(0xD0483C)));
  return eng::MakeSprite(std::move(img), "icon_wheat");
}

std::shared_ptr<eng::Sprite> PaintIron() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  const std::vector<Vec2> ingot = {Vec2(12, 36), Vec2(116, 36), Vec2(98, 86), Vec2(30, 86)};
  const std::vector<Vec2> face = {Vec2(30, 86), Vec2(98, 86), Vec2(88, 100), Vec2(40, 100)};
  std::vector<Vec2> shadow;
  for (Vec2 v : ingot) shadow.push_back(v + Vec2(3, -6));
  p.FillPolygon(shadow, Paint::Solid(kIconShadow));
  p.FillPolygon(ingot, Paint::Linear(Color::Hex(0x9AA6B8), Vec2(64, 86), Color::Hex(0x566070), Vec2(64, 36)));
  p.FillPolygon(face, Paint::Solid(Color::Hex(0xC6D0DE)));
  p.StrokePolygon(ingot, 4.0f, Paint::Solid(kIconOutline));
  p.StrokePolygon(face, 4.0f, Paint::Solid(kIconOutline));
  return eng::MakeSprite(std::move(img), "icon_iron");
}

std::shared_ptr<eng::Sprite> PaintGem() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  const std::vector<Vec2> gem = {Vec2(64, 14), Vec2(112, 76), Vec2(92, 102), Vec2(36, 102), Vec2(16, 76)};
  std::vector<Vec2> shadow;
  for (Vec2 v : gem) shadow.push_back(v + Vec2(3, -6));
  p.FillPolygon(shadow, Paint::Solid(kIconShadow));
  p.FillPolygon(gem, Paint::Linear(Color::Hex(0x8FE3FF), Vec2(50, 100), Color::Hex(0x3569D8), Vec2(70, 20)));
  p.FillPolygon({Vec2(36, 102), Vec2(92, 102), Vec2(80, 76), Vec2(48, 76)}, Paint::Solid(Color::Hex(0xC4F1FF)));
  p.StrokePolyline({Vec2(16, 76), Vec2(112, 76)}, 3.0f, Paint::Solid(kIconOutline));
  p.StrokePolyline({Vec2(48, 76), Vec2(64, 14), Vec2(80, 76)}, 3.0f, Paint::Solid(kIconOutline));
  p.StrokePolygon(gem, 4.0f, Paint::Solid(kIconOutline));
  return eng::MakeSprite(std::move(img), "icon_gem");
}

std::shared_ptr<eng::Sprite> PaintBone() {
  eng::Image img(kIconSize, kIconSize);
  ImagePainter p(img);
  const Color bone = Color::Hex(0xF4EAD2);
  auto shape = [&](Vec2 offset, const Paint& paint, float grow) {
    p.StrokePolyline({Vec2(34, 40) + offset, Vec2(94, 88) + offset}, 18.0f + 2.0f * grow, paint);
    for (Vec2 knob : {Vec2(22, 44), Vec2(36, 28), Vec2(92, 100), Vec2(106, 84)}) p.FillCircle(knob + offset, 13.0f + grow, paint);
  };
  shape(Vec2(3, -6), Paint::Solid(kIconShadow), 0.0f);
  shape(Vec2(0, 0), Paint::Solid(kIconOutline), 4.0f);
  shape(Vec2(0, 0), Paint::Solid(bone), 0.0f);
  return eng::MakeSprite(std::move(img), "icon_bone");
}

bool RegisterAll() {
  eng::RegisterCachedSprite("Icons/icon_wood", PaintWood);
  eng::RegisterCachedSprite("Icons/icon_stone", PaintStone);
  eng::RegisterCachedSprite("Icons/icon_wheat", PaintWheat);
  eng::RegisterCachedSprite("Icons/icon_iron", PaintIron);
  eng::RegisterCachedSprite("Icons/icon_gem", PaintGem);
  eng::RegisterCachedSprite("Icons/icon_bone", PaintBone);
  return true;
}

const bool registered = RegisterAll();

}  // namespace

}  // namespace content::icons

#include "content/ui/menu_art.h"

#include <vector>

#include "content/ui/palette.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"

namespace content::menu_art {

namespace {
using eng::Paint;
using eng::Vec2;
}  // namespace

std::shared_ptr<eng::Sprite> Halo() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/Halo", 0, [] {
    eng::Image img(256, 256);
    eng::ImagePainter p(img);
    const Vec2 c(128.0f, 128.0f);
    // Only a ring: the medal inside keeps its own colours.
    p.StrokeCircle(c, 114.0f, 22.0f, Paint::Solid(palette::kYellow.WithAlpha(0.3f)));
    p.StrokeCircle(c, 106.0f, 9.0f, Paint::Solid(palette::kYellow));
    return eng::MakeSprite(std::move(img), "Halo", 100.0f);
  });
  return sprite;
}

std::shared_ptr<eng::Sprite> TechTreeIcon() {
  static std::shared_ptr<eng::Sprite> sprite = eng::CachedSprite("Art/TechTreeIcon", 0, [] {
    eng::Image img(128, 128);
    eng::ImagePainter p(img);
    const Vec2 root(64.0f, 26.0f), left(28.0f, 98.0f), right(100.0f, 98.0f);
    const Paint line = Paint::Solid(palette::kCream.WithAlpha(0.85f));
    p.StrokePolyline({left, root, right}, 9.0f, line);
    for (Vec2 node : {root, left, right}) {
      p.FillCircle(node, 21.0f, Paint::Solid(palette::kCream));
      p.FillCircle(node, 13.0f, Paint::Solid(palette::kYellow));
    }
    return eng::MakeSprite(std::move(img), "TechTreeIcon", 100.0f);
  });
  return sprite;
}

}  // namespace content::menu_art

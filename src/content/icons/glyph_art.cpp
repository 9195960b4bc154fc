#include "content/icons/glyph_art.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/ui/palette.h"
#include "engine/platform/asset_cache.h"
#include "engine/platform/resources.h"
#include "engine/render/cached_sprite.h"
#include "engine/render/image_painter.h"
#include "engine/render/sprite.h"
#include "game/data/glyph_config.h"

namespace content::art {

namespace {

using eng::Color;
using eng::Paint;
using eng::Vec2;

constexpr Color kHalo = palette::kYellow;
constexpr Color kCore = palette::kCream;
constexpr Color kStart = palette::kCoral;

}  // namespace

std::shared_ptr<eng::Sprite> PaintGlyph(std::span<const Vec2> points, int size) {
  eng::Image image(size, size, Color::Clear());
  if (points.size() >= 2) {
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const float s = static_cast<float>(size);
    const float margin = s * 0.16f;
    const float extent = std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f});
    const float scale = (s - 2.0f * margin) / extent;
    const Vec2 centre = (lo + hi) * 0.5f;
    std::vector<Vec2> stroke;
    stroke.reserve(points.size());
    for (Vec2 p : points) stroke.push_back(Vec2(s * 0.5f) + (p - centre) * scale);

    eng::ImagePainter painter(image);
    const float width = s * 0.075f;
    painter.StrokePolyline(stroke, width * 2.6f, Paint::Solid(palette::kNight.WithAlpha(0.35f)));
    painter.StrokePolyline(stroke, width * 1.9f, Paint::Solid(kHalo.WithAlpha(0.55f)));
    painter.StrokePolyline(stroke, width, Paint::Solid(kCore));
    // Where to start: a coral dot ringed in cream, on top of the line.
    painter.FillCircle(stroke.front(), width * 1.15f, Paint::Solid(kCore));
    painter.FillCircle(stroke.front(), width * 0.8f, Paint::Solid(kStart));
  }
  return eng::MakeSprite(std::move(image), "glyph", 100.0f);
}

namespace {

// Pictures already painted, by glyph id and points: every configuration load (each scene, each
// data check) hands its glyphs the pictures painted at the first one.
std::shared_ptr<eng::Sprite>& Painted(const game::GlyphConfig& glyph) {
  static std::unordered_map<std::string, std::shared_ptr<eng::Sprite>> painted;
  std::string key = glyph.Id;
  key.push_back('\0');
  key.append(reinterpret_cast<const char*>(glyph.Points.data()), glyph.Points.size() * sizeof(Vec2));
  return painted[key];
}

// Painted at the first configuration load that needs them, never at start-up.
const bool installed = [] {
  game::GlyphConfig::paintSprite = [](const game::GlyphConfig& glyph) {
    std::shared_ptr<eng::Sprite>& sprite = Painted(glyph);
    if (!sprite) {
      // The picture follows the template's points, so they are part of its key.
      const uint64_t key = eng::AssetCache::Hash(std::span<const uint8_t>(
          reinterpret_cast<const uint8_t*>(glyph.Points.data()), glyph.Points.size() * sizeof(Vec2)));
      sprite = eng::CachedSprite("Glyphs/" + glyph.Id, key, [&glyph] {
        std::shared_ptr<eng::Sprite> painted = PaintGlyph(glyph.Points);
        painted->name = "glyph_" + glyph.Id;
        return painted;
      });
    }
    eng::Resources::Register<eng::Sprite>("Glyphs/" + glyph.Id, sprite);
    return sprite;
  };
  return true;
}();

}  // namespace

}  // namespace content::art

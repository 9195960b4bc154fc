// A small procedural image toolkit for the game's generated art: anti-aliased shapes (circles,
// rounded rectangles, polygons, stars, thick polylines), outlines, soft glows, and solid, linear
// or radial paints, blended over the image. Coordinates are pixels, origin at the bottom left.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/rect.h"
#include "engine/render/texture.h"

namespace eng {

struct Sprite;

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color a = Color::White();
  Color b = Color::White();
  Vec2 from{0.0f};  // linear: where `a` is full; radial: the centre
  Vec2 to{0.0f};    // linear: where `b` is full; radial: a point on the outer circle

  static Paint Solid(const Color& c) { return Paint{Kind::Solid, c, c, {}, {}}; }
  static Paint Linear(const Color& a, Vec2 from, const Color& b, Vec2 to) { return Paint{Kind::Linear, a, b, from, to}; }
  static Paint Radial(const Color& inner, Vec2 centre, const Color& outer, float radius) {
    return Paint{Kind::Radial, inner, outer, centre, centre + Vec2(radius, 0.0f)};
  }
  Color At(Vec2 p) const;
};

class ImagePainter {
 public:
  explicit ImagePainter(Image& target) : image_(target) {}

  void Clear(const Color& c);
  void FillCircle(Vec2 centre, float radius, const Paint& paint);
  void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
  // A disc whose edge fades out over `softness` pixels (glows, soft dots).
  void SoftCircle(Vec2 centre, float radius, float softness, const Paint& paint);
  void FillRoundedRect(const Rect& r, float cornerRadius, const Paint& paint);
  void StrokeRoundedRect(const Rect& r, float cornerRadius, float width, const Paint& paint);
  // Any simple polygon (even-odd rule).
  void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);
  void StrokePolygon(const std::vector<Vec2>& points, float width, const Paint& paint);
  // Round-capped, round-joined thick line through the points.
  void StrokePolyline(const std::vector<Vec2>& points, float width, const Paint& paint);

  static std::vector<Vec2> RegularPolygon(Vec2 centre, float radius, int sides, float rotationDegrees = 90.0f);
  static std::vector<Vec2> Star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDegrees = 90.0f);

 private:
  // Blends `paint` with coverage from a signed distance (negative inside) over a pixel box.
  template <class Sdf>
  void Fill(Rect box, const Paint& paint, float softness, Sdf sdf);
  void Blend(int x, int y, Color c, float coverage);

  Image& image_;
};

// A texture from an image with the usual sprite settings (bilinear, clamped).
std::shared_ptr<Texture> MakeTexture(Image image, std::string name);
// A sprite covering the whole image, pivot in the centre unless given.
std::shared_ptr<Sprite> MakeSprite(Image image, std::string name, float pixelsPerUnit = 100.0f, Vec2 pivot = Vec2(0.5f));

}  // namespace eng
